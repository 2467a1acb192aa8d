/*
 * Turns the command line into an Options value or one error message, and holds the usage text.
 * ParseOptions walks the arguments once from left to right, checking each flag's value as it is
 * read and gathering words without dashes as the command. Only when the walk ends without an error
 * does CheckCombination judge the flags and command words together. Nothing here prints or exits,
 * so a caller must look at the error before it uses the options.
 */
#include "app/Options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

namespace app {

// The defaults quoted in this text, such as 10 levels, seed 1 and 540x960, are typed out again
// here. A change to the initial values in Options has to be repeated in it by hand.
const char* UsageText() {
    return "usage: chimera [--headless] [--selfcheck] [--script win,lose,...] [--data-dir DIR]\n"
           "               [--content DIR] [--seed N] [--window WxH] [--debug] [--help]\n"
           "       chimera --screenshot FILE --at SECONDS [--fixed-step]\n"
           "       chimera --headless --bot [--levels N] [--seed S] [--data-dir DIR]\n"
           "       chimera sim --level L --body NAME --parts A,B,... [--runs M] [--seed S]\n"
           "       chimera sim --sweep [--level L] [--runs M] [--seed S] [--jobs N]\n"
           "       chimera content check [DIR]\n"
           "       chimera prefs dump [--data-dir DIR]\n"
           "       chimera prefs export [--data-dir DIR]\n"
           "       chimera prefs import CODE [--data-dir DIR]\n"
           "       chimera replay FILE [--fast] [--headless]\n"
           "  --headless      run without a window on the virtual clock\n"
           "  --selfcheck     run the engine self-check scene and print what happened\n"
           "  --script LIST   play levels headless, ending each with the next outcome of LIST\n"
           "  --bot           play levels headless as a player would, one line per level\n"
           "  --levels N      how many levels the bot plays (default 10)\n"
           "  --trace         after each bot level, print the stored progress and memory\n"
           "  --save-fights D the bot saves each fight in folder D, for chimera replay FILE\n"
           "  --fast          chimera replay plays the fight at double speed\n"
           "  --level L       the level a simulated fight is set in\n"
           "  --body NAME     the base body of a simulated build\n"
           "  --parts LIST    the parts of a simulated build, separated by commas\n"
           "  --runs M        how many fights a simulation runs (default 20, sweep 3)\n"
           "  --sweep         simulate the bot's builds over levels 1 to 60 (or level L alone)\n"
           "  --jobs N        sweep workers side by side (default: one per core)\n"
           "  --data-dir DIR  keep the settings store in DIR instead of the per-user folder\n"
           "  --content DIR   read the game's content from DIR\n"
           "  --seed N        seed of the engine's random numbers (default 1)\n"
           "  --window WxH    size of the window in points (default 540x960)\n"
           "  --debug         show the tester's WIN and LOSE buttons on every level\n"
           "  --screenshot F  write the frame at --at SECONDS to the PNG file F and exit\n"
           "  --fixed-step    step the engine at 1/60 s, so a screenshot is the same every run\n"
           "  --startup-report  open the window, print where its start-up time went, exit\n"
           "  --test-group N  the publisher test group (1, 2 or 3) the attribution service gives\n"
           "  --offline       start with the network unreachable (F6 in the window switches it)\n"
           "  --ads MODE      the ad networks: off, fill (the default), nofill or flaky (a mix of\n"
           "                  every fault, drawn from --seed)\n"
           "  --remote-config FILE  remote-configuration values (a JSON object by key) to serve\n"
           "  in the window: F3 shows frame times, F6 switches the network, F7 the wind debug\n"
           "  view, F11 full screen, Esc pauses\n";
}

namespace {

// Empty text is refused, because all_of alone would answer true for it. Signs, spaces and dots
// fail too.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first name of `path` longer than a file system takes (255 bytes on Linux and the
// phones): opening such a folder fails in ways that are easy to misread, so it is refused here.
std::string LongName(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        // Without another slash find gives npos, which min turns into the end of the path. For
        // "a/bb" the names run from 0 to 1 and from 2 to 4, then start becomes 5 and the loop
        // ends. A leading or doubled slash only makes an empty name, which passes.
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash - start > 255) return std::string(path.substr(start, slash - start));
        start = slash + 1;
    }
    return "";
}

// What the flags mean together; each one alone was checked as it was read.
std::string CheckCombination(const Options& o, bool atGiven) {
    // The time's default of 0 is also a time a user can ask for, so a separate flag tells whether
    // --at was given.
    if (atGiven && !o.screenshot) return "--at needs --screenshot FILE, the frame it picks";
    if (o.bot && o.script)
        return "--bot and --script each play the levels; give one of them, not both";
    const std::vector<std::string>& c = o.command;
    // The complete list of accepted word shapes. No words at all is one of them, and content check
    // may carry one folder or none. A new command needs a line here and a branch in the stray-word
    // search below.
    const bool known = c.empty() ||
                       (c.size() <= 3 && c[0] == "content" && c.size() >= 2 && c[1] == "check") ||
                       (c.size() == 2 && c[0] == "prefs" && (c[1] == "dump" || c[1] == "export")) ||
                       (c.size() == 3 && c[0] == "prefs" && c[1] == "import") ||
                       (c.size() == 1 && c[0] == "sim") || (c.size() == 2 && c[0] == "replay");
    if (known) return "";
    // The missing-word cases are answered before the search for a stray word. A lone "replay"
    // would otherwise set stray to 2 with only one word to index, and "prefs import" would be told
    // that "import" is unexpected.
    if (c[0] == "replay" && c.size() < 2) return "replay needs the file of a saved fight";
    if (c[0] == "prefs" && c.size() == 2 && c[1] == "import")
        return "prefs import needs the progress code";
    // Name the first word that does not belong.
    size_t stray = 0;
    // Each branch gives the index just past the longest accepted form, and that word must exist
    // because the accepted shapes have already returned. For "content check a b" the index is 3,
    // which names "b". The last branch is for a known first word with a wrong second one, as in
    // "prefs show", where index 1 names "show".
    if (c[0] == "content" && c.size() >= 2 && c[1] == "check")
        stray = 3;
    else if (c[0] == "prefs" && c.size() >= 2 && (c[1] == "dump" || c[1] == "export"))
        stray = 2;
    else if (c[0] == "prefs" && c.size() >= 3 && c[1] == "import")
        stray = 3;
    else if (c[0] == "sim")
        stray = 1;
    else if (c[0] == "replay")
        stray = 2;
    else if ((c[0] == "content" || c[0] == "prefs") && c.size() >= 2)
        stray = 1;
    // Index 0 is left for a first word that no branch knows, and for content or prefs standing
    // alone.
    if (stray == 0)
        return "unknown command \"" + c[0] +
               "\"; the commands are content check [DIR], prefs dump|export|import CODE, sim and "
               "replay FILE";
    return "unexpected word \"" + c[stray] + "\" after \"" + c[0] +
           "\"; the commands are content check [DIR], prefs dump|export|import CODE, sim and "
           "replay FILE";
}

}  // namespace

// Returns at the first bad argument, with the options read up to then still filled in. A flag
// given twice keeps its last value. --help does not stop the walk, so a mistake after it is still
// reported as an error.
ParseResult ParseOptions(int argc, char** argv) {
    ParseResult r;
    bool atGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as the flag's value and moves i past it, so the loop does not
        // read it again as a flag. The value is taken whatever it looks like: "--data-dir --debug"
        // names a folder "--debug" and leaves debug off.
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
        } else if (a == "--debug") {
            r.options.debug = true;
        } else if (a == "--help" || a == "-h") {
            r.options.help = true;
        } else if (a == "--data-dir") {
            std::string dir;
            if (!value(dir)) return r;
            if (dir.empty()) {
                r.error = "--data-dir needs a folder path";
                return r;
            }
            // The message quotes only the first 40 bytes of the name, which is at least 256 bytes
            // long when this is reached.
            if (const std::string bad = LongName(dir); !bad.empty()) {
                r.error =
                    "--data-dir takes a folder whose names are at most 255 bytes each, not "
                    "\"" +
                    bad.substr(0, 40) + "...\"";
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
            // strtoull reads "-1" as its wrapped-around value, so only plain digits pass.
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE
            // would make a good seed look too large.
            errno = 0;
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            // The two tests catch different input: "12x" and "-1" fail the digit test, while
            // 18446744073709551616 is all digits and fails only by ERANGE.
            if (!AllDigits(text) || errno == ERANGE) {
                r.error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" +
                          text + "\"";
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
            // Plain decimals only: strtod also reads hexadecimal ("0x10" is 16) and exponents.
            const size_t dot = text.find('.');
            // Without a dot, substr takes the whole text as the first half. With one, both halves
            // need digits, so "1.5" passes while ".5" and "5." are refused.
            const bool decimal = AllDigits(text.substr(0, dot)) &&
                                 (dot == std::string::npos || AllDigits(text.substr(dot + 1)));
            // The text is converted only once its form is known to be good; -1 merely fills the
            // place for text that is refused below.
            const double at = decimal ? std::strtod(text.c_str(), nullptr) : -1;
            if (!decimal || !(at >= 0) || at > 3600) {
                r.error = "--at needs seconds from 0 to 3600, not \"" + text + "\"";
                return r;
            }
            r.options.screenshotAt = at;
            atGiven = true;
        } else if (a == "--offline") {
            r.options.offline = true;
        } else if (a == "--ads") {
            std::string mode;
            if (!value(mode)) return r;
            static const std::pair<const char*, AdsMode> kModes[] = {{"off", AdsMode::Off},
                                                                     {"fill", AdsMode::Fill},
                                                                     {"nofill", AdsMode::NoFill},
                                                                     {"flaky", AdsMode::Flaky}};
            // The comparison is between a std::string and the table's text, so it goes by
            // characters and not by pointers. The match is exact, with case counting.
            const auto* found = std::find_if(std::begin(kModes), std::end(kModes),
                                             [&](const auto& m) { return mode == m.first; });
            if (found == std::end(kModes)) {
                r.error = "--ads needs off, fill, nofill or flaky, not \"" + mode + "\"";
                return r;
            }
            r.options.ads = found->second;
        } else if (a == "--test-group") {
            std::string text;
            if (!value(text)) return r;
            if (text != "1" && text != "2" && text != "3") {
                r.error = "--test-group needs 1, 2 or 3, not \"" + text + "\"";
                return r;
            }
            // The text is one of three single digits by now, so subtracting '0' gives 1 to 3 and
            // never the 0 that means no group was given.
            r.options.testGroup = text[0] - '0';
        } else if (a == "--remote-config") {
            std::string file;
            if (!value(file)) return r;
            if (file.empty()) {
                r.error = "--remote-config needs a file name";
                return r;
            }
            r.options.remoteConfig = file;
        } else if (a == "--bot") {
            r.options.bot = true;
        } else if (a == "--trace") {
            r.options.trace = true;
        } else if (a == "--sweep") {
            r.options.sweep = true;
        } else if (a == "--startup-report") {
            r.options.startupReport = true;
        } else if (a == "--levels" || a == "--level" || a == "--runs" || a == "--jobs") {
            std::string text;
            if (!value(text)) return r;
            char* end = nullptr;
            // A number too large for long comes back as the type's limit, which the range test
            // below refuses. Trailing text leaves end short of the terminator, so "5x" is refused
            // as well.
            const long n = std::strtol(text.c_str(), &end, 10);
            // Only --levels may be 0. For --runs and --jobs a 0 in the options means the default,
            // so it can't be asked for by number.
            const long low = a == "--levels" ? 0 : 1;
            // The empty test is needed because strtol leaves end at the terminator for empty text,
            // which would look like a complete read of 0 and pass for --levels.
            if (text.empty() || *end != '\0' || n < low || n > 1000000) {
                r.error = std::string(a) + " needs a whole number from " + std::to_string(low) +
                          ", not \"" + text + "\"";
                return r;
            }
            (a == "--levels"  ? r.options.levels
             : a == "--level" ? r.options.simLevel
             : a == "--jobs"  ? r.options.jobs
                              : r.options.runs) = static_cast<int>(n);
        } else if (a == "--body") {
            if (!value(r.options.simBody)) return r;
            if (r.options.simBody.empty()) {
                r.error = "--body needs a body name";
                return r;
            }
        } else if (a == "--parts") {
            std::string list;
            if (!value(list)) return r;
            // A second --parts replaces the first list instead of adding to it.
            r.options.simParts.clear();
            size_t start = 0;
            // Running while start equals the size is what catches a trailing comma. For "a," the
            // first word ends at 1 and start becomes 2, the size, so one more pass finds an empty
            // word and refuses the list. An empty list is refused the same way.
            while (start <= list.size()) {
                const size_t comma = std::min(list.find(',', start), list.size());
                const std::string word = list.substr(start, comma - start);
                if (word.empty()) {
                    r.error = "--parts takes part names separated by commas, not \"" + list + "\"";
                    return r;
                }
                r.options.simParts.push_back(word);
                start = comma + 1;
            }
        } else if (a == "--save-fights") {
            std::string dir;
            if (!value(dir)) return r;
            if (dir.empty()) {
                r.error = "--save-fights needs a folder path";
                return r;
            }
            r.options.saveFights = dir;
        } else if (a == "--fast") {
            r.options.fast = true;
        } else if (a == "--fixed-step") {
            r.options.fixedStep = true;
        } else if (a == "--window") {
            std::string text;
            if (!value(text)) return r;
            int w = 0, h = 0;
            char tail = 0;
            // The third field is there to catch extra text: "540x960" fills two fields and passes,
            // "540x960p" fills three and "540" only one. Both sides are also held to 8192 at most.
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
            // Collected apart from the options, so a bad word leaves the script unset or as an
            // earlier --script made it. "win,lose" becomes true, false.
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
            // Has to stay after every known flag, since it takes whatever else starts with two
            // dashes. A word with one dash, such as "-x", goes on as a command word and is refused
            // later as an unknown command.
            r.error = "unknown option " + std::string(a);
            return r;
        } else {
            r.options.command.emplace_back(a);
        }
    }
    // Done after the walk, because flags may come in any order: --at is fine before or after
    // --screenshot.
    r.error = CheckCombination(r.options, atGiven);
    return r;
}

}  // namespace app
