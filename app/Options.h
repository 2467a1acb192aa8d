#pragma once
// Command-line options of `chimera`. Parsing never exits; errors come back as a message that
// main prints with the usage line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the three ad network stand-ins do with every request: nothing registered at all, fill,
// no fill, or a mix of every fault drawn from --seed.
enum class AdsMode { Off, Fill, NoFill, Flaky };

struct Options {
    bool headless = false;
    bool selfcheck = false;
    bool help = false;
    // Tester controls on the level canvas (the WIN and LOSE buttons).
    bool debug = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    // Outcomes for the headless level run, in order: true = win.
    std::optional<std::vector<bool>> script;
    uint64_t seed = 1;
    // The bot player: --bot plays `levels` levels.
    bool bot = false;
    int levels = 10;
    bool trace = false;  // the bot prints the stored progress and memory after every level
    // `chimera sim`: the build to fight with, or the bot's strategy over every level.
    int simLevel = 0;
    std::string simBody;
    std::vector<std::string> simParts;
    int runs = 0;  // 0: the command's own default
    bool sweep = false;
    int jobs = 0;  // sweep workers side by side; 0: one per core
    // Window runs: a PNG of the frame at `screenshotAt` seconds, then exit.
    std::optional<std::string> screenshot;
    double screenshotAt = 0;
    bool fixedStep = false;  // step the engine at 1/60 s instead of real time
    // The window prints where the time went up to its first presented frame, then exits.
    bool startupReport = false;
    int windowWidth = 540, windowHeight = 960;
    // The publisher stand-ins: the test group the attribution service answers (0: the content's
    // default), and a file of remote-configuration values the analytics service serves.
    int testGroup = 0;
    // The device starts without a network (the window's F6 switches it).
    bool offline = false;
    AdsMode ads = AdsMode::Fill;  // a phone has ads, so the window and headless runs alike
    std::optional<std::string> remoteConfig;
    // The bot saves each fight in this folder, for `chimera replay FILE`.
    std::optional<std::string> saveFights;
    bool fast = false;                 // `chimera replay` plays at double speed
    std::vector<std::string> command;  // positional words, e.g. "content check DIR"
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(int argc, char** argv);
const char* UsageText();

}  // namespace app
