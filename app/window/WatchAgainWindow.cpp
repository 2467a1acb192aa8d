/*
 * Replays the last fight in a second process when the game asks to watch it again. The hook
 * installed here records the fight to a temporary file, starts this same program on that file with
 * the window's size and content folder, and blocks until the replay exits. The temporary file is
 * then removed, while a second copy stays in the data folder.
 */
#include "app/window/WatchAgainWindow.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/FightReplay.h"
#include "fight/FightLog.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "rewards/WatchAgain.h"

extern char** environ;

namespace app {
namespace {

std::string OwnProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("chimera") : self.string();
}

void PlayAgain(const Options& options, bool fast) {
    const FightLog* log = FightLog::Current();
    if (!log) return;
    const FightRecordLog& last = log->last();
    const FightRecord record =
        RecordLastFight(last.level, options.seed, options.ads, {last.body, last.parts});
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("chimera-last-fight-" + std::to_string(getpid()) + ".txt"))
                                 .string();
    if (!SaveFightRecord(path, record)) {
        engine::Log::Error("watch again: cannot write " + path);
        return;
    }
    // The replay's own copy goes when it ends; this one stays, for `chimera replay` to look into.
    const std::filesystem::path kept = engine::DataFolder::Path() / "last_fight.txt";
    // Failing to keep this copy only warns: the replay reads the temporary file and goes ahead.
    if (!engine::DataFolder::EnsureExists() || !SaveFightRecord(kept.string(), record))
        engine::Log::Warning("watch again: cannot keep the fight in " + kept.string());
    std::vector<std::string> args = {
        OwnProgram(), "replay", path, "--window",
        std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight)};
    if (fast) args.emplace_back("--fast");
    if (options.contentDir) {
        args.emplace_back("--content");
        args.push_back(*options.contentDir);
    }
    // These pointers lead into the strings of args, so args must not change from here on.
    // posix_spawn finds the end of the list by the closing null.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    engine::Log::Info(std::string("watch again: level ") + std::to_string(last.level) +
                      (fast ? " at double speed" : ""));
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Error("watch again: cannot start " + args[0]);
        return;
    }
    int status = 0;
    // The file may go only after this wait, since the child reads it by path.
    waitpid(child, &status, 0);
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

void OfferWatchAgain(const Options& options) {
    // The options are captured by copy because the hook outlives this call.
    WatchAgain::onWatch = [options](bool fast) { PlayAgain(options, fast); };
}

}  // namespace app
