#include "app/Options.h"

#include <string_view>

namespace app {

const char* UsageText() {
    return "usage: chimera [--headless] [--selfcheck] [--data-dir DIR] [--help]\n"
           "  --headless      run without a window on the virtual clock\n"
           "  --selfcheck     run the engine self-check scene and print what happened\n"
           "  --data-dir DIR  keep the settings store in DIR instead of the per-user folder\n";
}

ParseResult ParseOptions(int argc, char** argv) {
    ParseResult r;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                r.error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--selfcheck") {
            r.options.selfcheck = true;
        } else if (a == "--help" || a == "-h") {
            r.options.help = true;
        } else if (a == "--data-dir") {
            std::string dir;
            if (!value(dir)) return r;
            if (dir.empty()) {
                r.error = "--data-dir needs a folder path";
                return r;
            }
            r.options.dataDir = dir;
        } else if (a.starts_with("--")) {
            r.error = "unknown option " + std::string(a);
            return r;
        } else {
            r.options.command.emplace_back(a);
        }
    }
    return r;
}

}  // namespace app
