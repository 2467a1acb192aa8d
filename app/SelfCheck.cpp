/*
 * Runs a small engine scene and checks its timing, tweens and settings store, printing one line
 * per check. The routines, the delayed call and both tweens are all started first, then the engine
 * runs through three stretches of time, and only afterwards are the recorded values compared. The
 * store is tested last, by writing a count and reading it back. The result is 0 when every check
 * passed and 1 otherwise.
 */
#include "app/SelfCheck.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

namespace app {
namespace {

using namespace engine;

// Waits on both clocks and counts frames, so the printout shows the loop's timing rules.
class CheckRoutines : public Behaviour {
    COMPONENT(CheckRoutines)
  public:
    // Stays at -1 if the wait never ends, which is far enough from the expected times to fail the
    // check.
    float gameWaitEndedAt = -1;
    float realWaitEndedAt = -1;
    int framesCounted = 0;
    int invokes = 0;

    void Start() override {
        StartCoroutine(GameWait());
        StartCoroutine(RealWait());
        StartCoroutine(CountFrames());
        Invoke([this] { ++invokes; }, 1.0f);
    }

  private:
    Routine GameWait() {
        co_await WaitForSeconds{0.5f};
        gameWaitEndedAt = Time::time();
    }
    Routine RealWait() {
        co_await WaitForSecondsRealtime{1.0f};
        realWaitEndedAt = Time::unscaledTime();
    }
    Routine CountFrames() {
        // Stops by itself at 30, well within the simulated time, so the check can ask for the
        // exact number.
        for (int i = 0; i < 30; ++i) {
            co_await NextFrame{};
            ++framesCounted;
        }
    }
};

bool Near(float a, float b, float tol) {
    return std::fabs(a - b) <= tol;
}

}  // namespace

int RunSelfCheck(const Options& options) {
    bool ok = true;
    // A failure is remembered but does not stop the run, so one pass shows the state of every
    // check.
    auto report = [&](bool passed, const std::string& line) {
        std::printf("selfcheck: %s %s\n", passed ? "ok  " : "FAIL", line.c_str());
        ok = ok && passed;
    };

    Engine engine;
    GameObject* go = GameObject::Create("SelfCheck");
    auto* routines = go->AddComponent<CheckRoutines>();
    GameObject* mover = GameObject::Create("Mover");
    // The tween callbacks hold this and overshoot by reference and fire later, inside RunSeconds,
    // so both must live until the last of those calls.
    bool tweenCompleted = false;
    float overshoot = 0;
    Tweens::MoveX(mover->transform(), 1.0f, 1.0f).OnComplete([&] { tweenCompleted = true; });
    GameObject* bouncer = GameObject::Create("Bouncer");
    Tweens::Scale(bouncer->transform(), 1.4f, 1.0f).SetEase(Ease::OutElastic).OnUpdate([&] {
        overshoot = std::max(overshoot, bouncer->transform().localScale().x);
    });

    // Half the time at time scale 0: game-time waits stall, real-time waits go on.
    engine.RunSeconds(0.25);
    Time::SetTimeScale(0);
    engine.RunSeconds(0.5);
    Time::SetTimeScale(1);
    // Game time now totals 1.75 s and real time 2.25 s. Both waits should end 0.25 s into this
    // stretch: the game wait at game time 0.25 + 0.25 = 0.5, the real one at 0.25 + 0.5 + 0.25 =
    // 1.0. A real-time wait that stalled with the time scale would end at 1.5 and fail.
    engine.RunSeconds(1.5);

    char buf[200];
    std::snprintf(buf, sizeof buf, "game-time wait of 0.5 s ended at game time %.2f s",
                  routines->gameWaitEndedAt);
    report(Near(routines->gameWaitEndedAt, 0.5f, 0.02f), buf);
    std::snprintf(buf, sizeof buf, "real-time wait of 1.0 s ended at real time %.2f s",
                  routines->realWaitEndedAt);
    report(Near(routines->realWaitEndedAt, 1.0f, 0.02f), buf);
    std::snprintf(buf, sizeof buf, "frame routine counted %d of 30 frames",
                  routines->framesCounted);
    report(routines->framesCounted == 30, buf);
    std::snprintf(buf, sizeof buf, "delayed call ran %d time(s)", routines->invokes);
    report(routines->invokes == 1, buf);
    std::snprintf(buf, sizeof buf, "tween moved x to %.3f and completed: %s",
                  mover->transform().position().x, tweenCompleted ? "yes" : "no");
    // Compared exactly on purpose: a finished tween has to land on its end value, not close to it.
    report(tweenCompleted && mover->transform().position().x == 1.0f, buf);
    std::snprintf(buf, sizeof buf, "OutElastic scale peaked at %.3f and settled at %.3f", overshoot,
                  bouncer->transform().localScale().x);
    // An elastic ease must pass its target on the way, so the peak has to be above 1.4 while the
    // final scale is 1.4 itself.
    report(overshoot > 1.4f && bouncer->transform().localScale().x == 1.4f, buf);

    // The store: count self-check runs in the data folder and read the count back after a
    // reopen, which proves the save reached the file.
    if (options.dataDir) DataFolder::SetOverride(*options.dataDir);
    PlayerPrefs::OpenInDataFolder();
    // The first run in a folder finds no key and stores 1; later runs count up, so the value read
    // back differs from the one left by the run before.
    const int runs = PlayerPrefs::GetInt("SelfCheckRuns", 0) + 1;
    PlayerPrefs::SetInt("SelfCheckRuns", runs);
    const bool saved = PlayerPrefs::Save();
    PlayerPrefs::OpenInDataFolder();
    const int readBack = PlayerPrefs::GetInt("SelfCheckRuns", 0);
    PlayerPrefs::Close();
    // A very long folder path is cut to fit the buffer, which shortens the printed line but does
    // not touch the check.
    std::snprintf(buf, sizeof buf, "store saved SelfCheckRuns = %d in %s and read back %d", runs,
                  DataFolder::Path().string().c_str(), readBack);
    report(saved && readBack == runs, buf);

    std::printf("selfcheck: %s after %lld frames\n", ok ? "all checks passed" : "FAILED",
                static_cast<long long>(Time::frameCount()));
    return ok ? 0 : 1;
}

}  // namespace app
