/*
 * Plays one level per scripted outcome in a headless session and prints a line for each. Every
 * pass of the loop waits for a level scene, plays into the fight, taps Next or Retry, goes through
 * the prize wheel if one is due, and waits for the result panel, whose button leads to the next
 * pass. The first step that fails ends the run with a nonzero status.
 */
#include "app/HeadlessScript.h"

#include <cstdio>

#include "app/Bot.h"
#include "app/Drive.h"
#include "app/GameSession.h"
#include "core/Data.h"
#include "core/GameManager.h"
#include "core/NextRetry.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {

using engine::GameObject;

int RunHeadlessScript(const Options& options) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
    GameSession session(options);
    if (const int rc = session.Start(); rc != 0) return rc;
    engine::Engine& e = session.engine();
    // The caller must have set the script, as the optional is read without a test.
    const std::vector<bool>& script = *options.script;

    for (size_t i = 0; i < script.size(); ++i) {
        const bool win = script[i];
        if (!RunUntil(
                e, [&] { return LevelSceneReady(e); }, 10.0)) {
            std::fprintf(stderr, "chimera: no level scene came up\n");
            return 1;
        }
        // These three are read before the level is ended, so the printed line names the level that
        // was played and not the one that follows.
        const int level = Data::Level();
        const int shown = Data::LevelShow();
        const int scene = e.activeScene().buildIndex();
        // Into the fight as a player would, so the level is reported as started.
        if (const LevelResult fight = PlayLevel(e, nullptr, Until::Fight); fight.status != 0) {
            std::fprintf(stderr, "chimera: level %d did not reach its fight\n", level);
            return 1;
        }
        GameManager* gm = GameManager::Instance.Get();

        engine::Behaviour* button =
            win ? static_cast<engine::Behaviour*>(GameObject::FindObjectOfType<Next>())
                : static_cast<engine::Behaviour*>(GameObject::FindObjectOfType<Retry>());
        // The order of the tests matters: only a button that was found is tapped, and the game
        // must have ended because of that tap.
        if (!button || !Tap(e, *button) || !gm->gameEndedForTests()) {
            std::fprintf(stderr, "chimera: level %d has no working %s button\n", level,
                         win ? "Next" : "Retry");
            return 1;
        }

        // A missing key reads as 0 and so counts as a waiting wheel; only a stored -1 skips it.
        const bool wheelRoad =
            win && gm->IsBossLevel && engine::PlayerPrefs::GetInt("CurrentWheel_Index", 0) != -1;
        if (wheelRoad) {
            if (const int rc = TakeTheWheelRoad(e, level); rc != 0) return rc;
        }

        engine::Transform* resultButton = WaitForResultPanel(e, level, win);
        if (!resultButton) return 1;
        std::printf(
            "level %d show %d scene %d outcome %s active_siluete %d bodies %d data_index %d\n",
            level, shown, scene, win ? "win" : "lose", Data::ActiveSiluete(),
            Data::UsableBodyMaxIndex(), Data::CurrentUsableDataIndex());
        std::fflush(stdout);
        // The last panel is left untapped, so the script "win,lose" taps through once, between its
        // two levels.
        if (i + 1 == script.size()) break;
        if (const int rc = TapToNextLevel(e, level, *resultButton); rc != 0) return rc;
    }
    return 0;
}

}  // namespace app
