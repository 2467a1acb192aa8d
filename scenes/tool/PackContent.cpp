// chimera_pack CONTENT_DIR OUT: the build's content pack (see scenes/ContentPack.h).
#include <cstdio>
#include <string>

#include "scenes/ContentPack.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: chimera_pack CONTENT_DIR OUT\n");
        return 2;
    }
    std::string error;
    if (!scenes::ContentPack::Write(argv[1], argv[2], error)) {
        std::fprintf(stderr, "chimera_pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
