#include <cstdio>

int main() {
    std::puts("chimera");
    return 0;
}
