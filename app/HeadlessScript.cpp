#include "app/HeadlessScript.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "app/GameSession.h"
#include "core/Data.h"
#include "core/GameManager.h"
#include "core/NextRetry.h"
#include "core/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "rewards/AvailablePanel.h"
#include "rewards/FortuneWheelUI.h"
#include "rewards/WinPanel.h"

namespace app {
namespace {

using engine::Engine;
using engine::GameObject;

// A level that has not ended after this much game time is stuck; the run stops with an error.
constexpr double kLevelTimeout = 120.0;

// Runs frames until `done` holds or `seconds` of game time pass; false on time-out.
bool RunUntil(Engine& e, const std::function<bool()>& done, double seconds) {
    const double until = e.time().time + seconds;
    while (!done()) {
        if (e.time().time > until) return false;
        e.Step();
    }
    return true;
}

// Taps the middle of a UI element with the primary pointer, over two frames.
bool Tap(Engine& e, const engine::Component& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::RootOf(element.gameObject());
    if (!rect || !canvas) return false;
    const engine::Rect r = rect->WorldRect();
    const engine::Vector2 screen =
        canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    e.input().FeedPointerDown(screen);
    e.Step();
    e.input().FeedPointerUp(screen);
    e.Step();
    return true;
}

bool LevelSceneReady(Engine& e) {
    GameManager* gm = GameManager::Instance.Get();
    return e.activeScene().buildIndex() >= 1 && gm && gm->started();
}

// A won boss level offers the prize wheel: tap the offer, spin, and decline the prize, as a
// player who does not watch the video would. Returns 0 once the wheel has closed.
int TakeTheWheelRoad(Engine& e, int level) {
    UIManager* ui = UIManager::Instance.Get();
    AvailablePanel* offer = ui ? ui->luckyWheelAvailablePanel.Get() : nullptr;
    FortuneWheelUI* wheel = ui ? ui->GetWheel() : nullptr;
    if (!offer || !wheel) {
        std::printf("level %d waits at the prize wheel, which this scene does not have\n", level);
        return 3;
    }
    auto groupReady = [](const engine::Component& c) {
        const auto* group = c.GetComponent<engine::CanvasGroup>();
        return group && group->interactable() && group->alpha() >= 1.0f;
    };
    auto buttonReady = [](const engine::Ref<engine::Button>& b) {
        return b && b->gameObject().activeInHierarchy() && b->interactable();
    };
    if (!RunUntil(
            e, [&] { return groupReady(*offer); }, 5.0) ||
        !Tap(e, *offer)) {
        std::fprintf(stderr, "chimera: the wheel offer of level %d never took a tap\n", level);
        return 1;
    }
    if (!RunUntil(
            e, [&] { return groupReady(*wheel) && buttonReady(wheel->spinButton); }, 5.0) ||
        !Tap(e, *wheel->spinButton)) {
        std::fprintf(stderr, "chimera: the wheel of level %d never offered a spin\n", level);
        return 1;
    }
    if (!RunUntil(
            e, [&] { return buttonReady(wheel->noThanksButton); }, 30.0) ||
        !Tap(e, *wheel->noThanksButton)) {
        std::fprintf(stderr, "chimera: the wheel of level %d never stopped\n", level);
        return 1;
    }
    return 0;
}

}  // namespace

int RunHeadlessScript(const Options& options) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
    GameSession session(options);
    if (const int rc = session.Start(); rc != 0) return rc;
    Engine& e = session.engine();
    const std::vector<bool>& script = *options.script;

    for (size_t i = 0; i < script.size(); ++i) {
        const bool win = script[i];
        if (!RunUntil(
                e, [&] { return LevelSceneReady(e); }, 10.0)) {
            std::fprintf(stderr, "chimera: no level scene came up\n");
            return 1;
        }
        const int level = Data::Level();
        const int shown = Data::LevelShow();
        const int scene = e.activeScene().buildIndex();
        GameManager* gm = GameManager::Instance.Get();

        engine::Behaviour* button =
            win ? static_cast<engine::Behaviour*>(GameObject::FindObjectOfType<Next>())
                : static_cast<engine::Behaviour*>(GameObject::FindObjectOfType<Retry>());
        if (!button || !Tap(e, *button) || !gm->gameEndedForTests()) {
            std::fprintf(stderr, "chimera: level %d has no working %s button\n", level,
                         win ? "Next" : "Retry");
            return 1;
        }

        const bool wheelRoad =
            win && gm->IsBossLevel && engine::PlayerPrefs::GetInt("CurrentWheel_Index", 0) != -1;
        if (wheelRoad) {
            if (const int rc = TakeTheWheelRoad(e, level); rc != 0) return rc;
        }

        // The result panel is up once its button has slid into place.
        UIManager* ui = UIManager::Instance.Get();
        WinPanel* panel = ui ? ui->winPanel.Get() : nullptr;
        engine::Transform* resultButton =
            panel ? (win ? panel->nextButton.Get() : panel->retryButton.Get()) : nullptr;
        if (!resultButton) {
            std::fprintf(stderr, "chimera: level %d has no result panel button\n", level);
            return 1;
        }
        const float target = WinPanel::ButtonTargetY(engine::Screen::height());
        if (!RunUntil(
                e,
                [&] {
                    return panel->gameObject().activeInHierarchy() &&
                           std::fabs(resultButton->position().y - target) < 0.5f &&
                           !engine::Tweens::IsTweening(resultButton);
                },
                kLevelTimeout)) {
            std::fprintf(stderr, "chimera: the result panel of level %d never came up\n", level);
            return 1;
        }
        std::printf(
            "level %d show %d scene %d outcome %s active_siluete %d bodies %d data_index %d\n",
            level, shown, scene, win ? "win" : "lose", Data::ActiveSiluete(),
            Data::UsableBodyMaxIndex(), Data::CurrentUsableDataIndex());
        std::fflush(stdout);
        if (i + 1 == script.size()) break;
        // Taken before the tap: the load at the end of the tap's frame frees the manager, and a
        // reference made from the stale pointer could bind to the next scene's manager.
        const engine::Ref<GameManager> old(gm);
        if (!Tap(e, *resultButton)) {
            std::fprintf(stderr, "chimera: the result button of level %d cannot be tapped\n",
                         level);
            return 1;
        }
        // Wait for the next scene to replace this one.
        if (!RunUntil(
                e, [&] { return !old; }, 10.0)) {
            std::fprintf(stderr, "chimera: the next level did not load after level %d\n", level);
            return 1;
        }
    }
    return 0;
}

}  // namespace app
