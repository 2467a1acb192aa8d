#include "app/Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {

const char* UsageText() {
    return "usage: chimera [--headless] [--selfcheck] [--script win,lose,...] [--data-dir DIR]\n"
           "               [--content DIR] [--seed N] [--window WxH] [--help]\n"
           "       chimera --screenshot FILE --at SECONDS [--fixed-step]\n"
           "       chimera content check [DIR]\n"
           "       chimera prefs dump [--data-dir DIR]\n"
           "  --headless      run without a window on the virtual clock\n"
           "  --selfcheck     run the engine self-check scene and print what happened\n"
           "  --script LIST   play levels headless, ending each with the next outcome of LIST\n"
           "  --data-dir DIR  keep the settings store in DIR instead of the per-user folder\n"
           "  --content DIR   read the game's content from DIR\n"
           "  --seed N        seed of the engine's random numbers (default 1)\n"
           "  --window WxH    size of the window in points (default 540x960)\n"
           "  --screenshot F  write the frame at --at SECONDS to the PNG file F and exit\n"
           "  --fixed-step    step the engine at 1/60 s, so a screenshot is the same every run\n"
           "  F3 in the window shows frame times\n";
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
        } else if (a == "--content") {
            std::string dir;
            if (!value(dir)) return r;
            r.options.contentDir = dir;
        } else if (a == "--seed") {
            std::string text;
            if (!value(text)) return r;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0') {
                r.error = "--seed needs a whole number, not \"" + text + "\"";
                return r;
            }
            r.options.seed = seed;
        } else if (a == "--screenshot") {
            std::string file;
            if (!value(file)) return r;
            if (file.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            r.options.screenshot = file;
        } else if (a == "--at") {
            std::string text;
            if (!value(text)) return r;
            char* end = nullptr;
            const double at = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(at >= 0) || at > 3600) {
                r.error = "--at needs seconds from 0 to 3600, not \"" + text + "\"";
                return r;
            }
            r.options.screenshotAt = at;
        } else if (a == "--fixed-step") {
            r.options.fixedStep = true;
        } else if (a == "--window") {
            std::string text;
            if (!value(text)) return r;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 90 || h < 160 ||
                w > 8192 || h > 8192) {
                r.error = "--window takes WIDTHxHEIGHT from 90x160 up, not \"" + text + "\"";
                return r;
            }
            r.options.windowWidth = w;
            r.options.windowHeight = h;
        } else if (a == "--script") {
            std::string list;
            if (!value(list)) return r;
            std::vector<bool> outcomes;
            size_t start = 0;
            while (start <= list.size()) {
                const size_t comma = std::min(list.find(',', start), list.size());
                const std::string word = list.substr(start, comma - start);
                if (word == "win") {
                    outcomes.push_back(true);
                } else if (word == "lose") {
                    outcomes.push_back(false);
                } else {
                    r.error =
                        "--script takes win and lose separated by commas, not \"" + word + "\"";
                    return r;
                }
                start = comma + 1;
            }
            r.options.script = outcomes;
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
