#pragma once
// A fight kept to be played again: the level, the seed, the build, the generator as the fight's
// set-up found it, and each frame's time step and stick value (with the checksum the frame ended
// on, so a replay can tell whether it is still the same fight). Saved as a small text file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "fight/FightLog.h"

namespace app {

struct FightRecord {
    int level = 1;
    uint64_t seed = 1;
    Build build;
    engine::Random::State random;
    double fixedAccumulator = 0;
    // The game and real clocks as the set-up found them; unset in a record from before they were
    // kept.
    std::optional<double> time, unscaledTime;
    // The real seconds of the frames from the FIGHT tap to the fight's first; empty in a record
    // from before they were kept, whose replay taps at the bot's own frame rate.
    std::vector<float> setUpFrames;
    // The screen the fight was played on, in pixels: where the shop's drags land and how its UI
    // is laid out depend on it. 0: a record from before it was kept, replayed on the screen there
    // is.
    int screenWidth = 0, screenHeight = 0;
    // The creature exactly as the shop left it; empty in a record from before it was kept, whose
    // replay builds the listed parts the bot's way.
    CreatureShape creature;
    // The settings store the level began from; empty: a player who won every level before it.
    std::vector<engine::PrefEntry> prefs;
    AdsMode ads = AdsMode::Off;  // what the ad networks did: an ad before the fight delays it
    std::vector<FightFrame> frames;
    // How it ended, so a replay can say whether it ended the same way.
    bool ended = false, playerWon = false;
    float playerHealthLeft = 0, opponentHealthLeft = 0;
};

// The fight the engine's log holds, fought with `build` on `level`.
FightRecord RecordLastFight(int level, uint64_t seed, AdsMode ads, const Build& build);
bool SaveFightRecord(const std::string& path, const FightRecord& record);
// Null, with the reason in `error`, when the file is missing or not a fight record.
std::optional<FightRecord> LoadFightRecord(const std::string& path, std::string& error);

// Plays a recorded fight again on a fresh temporary data folder holding the progress of a player
// who won every level before it: the bot drags the same parts to the same points, the set-up puts
// back the recorded poses, then each frame runs on its recorded time step and stick value. Only one
// game runs at a time, so the game that made the record must be gone (or this be another process).
class FightReplay {
  public:
    // `beforeStart` runs once the engine exists, before the game starts (the window sizes the
    // screen there).
    explicit FightReplay(FightRecord record, const Options& base = {},
                         const std::function<void()>& beforeStart = {});
    ~FightReplay();
    FightReplay(const FightReplay&) = delete;
    FightReplay& operator=(const FightReplay&) = delete;

    // False, with the reason printed, when the fight could not be set up again.
    bool ready() const { return ready_; }
    engine::Engine& engine() { return session_->engine(); }
    // Runs the next recorded frame (after the last one, plain frames); the frame's checksum.
    uint64_t Step();
    size_t frame() const { return next_; }
    bool done() const { return next_ >= record_.frames.size(); }
    // The first frame whose checksum differs from the record's; -1 while all matched.
    long firstDeparture() const { return departed_; }
    const FightRecord& record() const { return record_; }
    // What the replay's own fight log holds so far.
    const FightRecordLog* log() const;

  private:
    FightRecord record_;
    std::string dir_;
    std::unique_ptr<GameSession> session_;
    bool ready_ = false;
    size_t next_ = 0;
    long departed_ = -1;
};

// `chimera replay FILE`: plays the fight in the window (at double speed with --fast), or with
// --headless checks it frame by frame and says whether it is the same fight. The exit status.
int RunReplay(const Options& options);

}  // namespace app
