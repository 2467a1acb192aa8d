/*
 * Plays the game from outside by feeding pointer events to the engine and running frames until the
 * game's state shows the effect. Canvas positions are turned into screen pixels first, and waits
 * are measured in game time through RunUntil and RunFor. At the end of a level the calls build on
 * each other: the wheel is dealt with if it is offered, WaitForResultPanel hands back a button at
 * rest, and TapToNextLevel taps that button and waits for the old GameManager to go.
 */
#include "app/Drive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "rewards/AvailablePanel.h"
#include "rewards/FortuneWheelUI.h"
#include "rewards/WinPanel.h"

namespace app {

using engine::Engine;

namespace {

// The result panel of a level has come up within this much game time of the fight's end.
constexpr double kResultPanelTimeout = 120.0;

}  // namespace

bool RunUntil(Engine& e, const std::function<bool()>& done, double seconds) {
    const double until = e.time().time + seconds;
    // The condition is tested before the clock, so one that already holds costs no frame and one
    // met by the last frame still counts. While game time stands still the limit does not come any
    // nearer.
    while (!done()) {
        if (e.time().time > until) return false;
        e.Step();
    }
    return true;
}

void RunFor(Engine& e, double seconds) {
    // Whole frames are run, so the end may be overshot by part of a frame; zero or negative
    // seconds run none.
    const double until = e.time().time + seconds;
    while (e.time().time < until) e.Step();
}

bool ScreenCentre(const engine::Component& element, engine::Vector2& out) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::RootOf(element.gameObject());
    if (!rect || !canvas) return false;
    const engine::Rect r = rect->WorldRect();
    // The middle is found in canvas units and then converted: x 100 with width 40 gives 120.
    out = canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return true;
}

bool Tap(Engine& e, const engine::Component& element) {
    engine::Vector2 screen;
    if (!ScreenCentre(element, screen)) return false;
    // Press and release each get their own frame, so the game sees two separate changes. The point
    // is not measured again in between, so an element that moves under the press is released at
    // its old place.
    e.input().FeedPointerDown(screen);
    e.Step();
    e.input().FeedPointerUp(screen);
    e.Step();
    return true;
}

bool TapOnFrames(Engine& e, const engine::Component& element, const std::vector<float>& frames) {
    engine::Vector2 screen;
    if (!ScreenCentre(element, screen)) return false;
    e.input().FeedPointerDown(screen);
    e.Step();
    e.input().FeedPointerUp(screen);
    // The first tick handles the release fed above. With an empty list the release stays queued
    // for whatever frame the caller runs next.
    for (float dt : frames) e.Tick(dt);
    return true;
}

bool BringIntoView(Engine& e, const engine::Component& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    const auto* view = element.GetComponentInParent<engine::ScrollRect>();
    const engine::Canvas* canvas = engine::Canvas::RootOf(element.gameObject());
    if (!rect || !canvas) return false;
    // An element outside any scroll view counts as in view already.
    if (!view || !view->viewport()) return true;
    // Each pass measures afresh, since one drag may cover only part of the way; twelve passes
    // bound the loop.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const engine::Rect r = rect->WorldRect();
        const engine::Rect v = view->viewport()->WorldRect();
        float dx = 0, dy = 0;
        if (view->horizontal()) {
            // dx and dy are how far the content must move, with 10 units to spare. An element at x
            // -30 in a viewport starting at 0 needs 40. If both edges stick out, the second test
            // decides.
            if (r.x < v.x) dx = v.x - r.x + 10;
            if (r.x + r.width > v.x + v.width) dx = (v.x + v.width) - (r.x + r.width) - 10;
        }
        if (view->vertical()) {
            if (r.y < v.y) dy = v.y - r.y + 10;
            if (r.y + r.height > v.y + v.height) dy = (v.y + v.height) - (r.y + r.height) - 10;
        }
        if (dx == 0 && dy == 0) return true;
        // Content that fits inside the viewport cannot scroll at all: no drag would help.
        const engine::Rect c = view->content() ? view->content()->WorldRect() : v;
        // Content can move towards one side only while it reaches past the viewport on the
        // opposite side; half a unit absorbs rounding.
        const bool overflows =
            (dx < 0 && c.x + c.width > v.x + v.width + 0.5f) || (dx > 0 && c.x < v.x - 0.5f) ||
            (dy < 0 && c.y + c.height > v.y + v.height + 0.5f) || (dy > 0 && c.y < v.y - 0.5f);
        if (!overflows) return false;
        // Half a viewport at most per drag, pressed just off the element's row (or column),
        // where the entries' backgrounds and not their icons take the press.
        dx = std::clamp(dx, -v.width * 0.5f, v.width * 0.5f);
        // The drag is laid evenly around the viewport's middle so that both ends stay inside it.
        // With a height of 400, a dy of 500 becomes 200 and runs from 100 below the middle to 100
        // above it.
        dy = std::clamp(dy, -v.height * 0.5f, v.height * 0.5f);
        engine::Vector2 from{v.x + v.width * 0.5f - dx * 0.5f, v.y + v.height * 0.5f - dy * 0.5f};
        // A drag along one axis is pressed 8 units beyond the element's far edge if more than 15
        // units of viewport remain there, otherwise 8 units before its near edge.
        if (dy == 0) from.y = r.y + r.height + 15 < v.y + v.height ? r.y + r.height + 8 : r.y - 8;
        if (dx == 0) from.x = r.x + r.width + 15 < v.x + v.width ? r.x + r.width + 8 : r.x - 8;
        const engine::Vector2 to{from.x + dx, from.y + dy};
        Drag(e, canvas->CanvasToScreen(from), canvas->CanvasToScreen(to), 8);
        // A view whose content does not move has nothing more to show.
        if (rect->WorldRect().x == r.x && rect->WorldRect().y == r.y) return false;
    }
    return false;
}

void Drag(Engine& e, engine::Vector2 from, engine::Vector2 to, int moves) {
    e.input().FeedPointerDown(from);
    e.Step();
    for (int i = 1; i <= moves; ++i) {
        // The steps are even fractions of the way: with 8 moves the first lands at one eighth and
        // the last exactly on `to`.
        e.input().FeedPointerPosition(
            from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        e.Step();
    }
    // The held part eases after the finger; let it arrive before letting go.
    RunFor(e, 0.2);
    e.input().FeedPointerUp(to);
    e.Step();
}

bool LevelSceneReady(Engine& e) {
    GameManager* gm = GameManager::Instance.Get();
    return e.activeScene().buildIndex() >= 1 && gm && gm->started();
}

int TakeTheWheelRoad(Engine& e, int level, bool claim) {
    UIManager* ui = UIManager::Instance.Get();
    AvailablePanel* offer = ui ? ui->luckyWheelAvailablePanel.Get() : nullptr;
    FortuneWheelUI* wheel = ui ? ui->GetWheel() : nullptr;
    // Checked before any input is fed, so a result of 3 leaves the game as it was.
    if (!offer || !wheel) {
        std::printf("level %d waits at the prize wheel, which this scene does not have\n", level);
        return 3;
    }
    // Interactable alone is not enough: the group must also have reached full alpha before it is
    // tapped.
    auto groupReady = [](const engine::Component& c) {
        const auto* group = c.GetComponent<engine::CanvasGroup>();
        return group && group->interactable() && group->alpha() >= 1.0f;
    };
    auto buttonReady = [](const engine::Ref<engine::Button>& b) {
        return b && b->gameObject().activeInHierarchy() && b->interactable();
    };
    // The tap is tried only once the wait has succeeded, and either failure ends in the same
    // message.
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
    // The decline button becoming usable is the sign that the spin is over.
    if (!RunUntil(
            e, [&] { return buttonReady(wheel->noThanksButton); }, 30.0)) {
        std::fprintf(stderr, "chimera: the wheel of level %d never stopped\n", level);
        return 1;
    }
    if (claim && buttonReady(wheel->claimButton)) {
        // The claim pops in; once it has, its video plays (game time stands still under it)
        // and a paid one closes the wheel. A video that failed leaves the decline to tap.
        RunFor(e, 0.6);
        if (Tap(e, *wheel->claimButton)) RunFor(e, 1.0);
        // A decline button that is no longer usable means the claim closed the wheel. Otherwise
        // control falls through and declines, so a failed video still ends with the wheel
        // dismissed.
        if (!buttonReady(wheel->noThanksButton)) return 0;
    }
    if (!Tap(e, *wheel->noThanksButton)) {
        std::fprintf(stderr, "chimera: the wheel of level %d never stopped\n", level);
        return 1;
    }
    return 0;
}

engine::Transform* WaitForResultPanel(Engine& e, int level, bool win) {
    UIManager* ui = UIManager::Instance.Get();
    WinPanel* panel = ui ? ui->winPanel.Get() : nullptr;
    engine::Transform* button =
        panel ? (win ? panel->nextButton.Get() : panel->retryButton.Get()) : nullptr;
    if (!button) {
        std::fprintf(stderr, "chimera: level %d has no result panel button\n", level);
        return nullptr;
    }
    const float target = WinPanel::ButtonTargetY(engine::Screen::height());
    // All three conditions are needed: the panel is shown, the button is within half a unit of its
    // resting height, and no tween is still moving it. A button merely passing the target is
    // thereby not mistaken for one at rest.
    if (!RunUntil(
            e,
            [&] {
                return panel->gameObject().activeInHierarchy() &&
                       std::fabs(button->position().y - target) < 0.5f &&
                       !engine::Tweens::IsTweening(button);
            },
            kResultPanelTimeout)) {
        std::fprintf(stderr, "chimera: the result panel of level %d never came up\n", level);
        return nullptr;
    }
    return button;
}

int TapToNextLevel(Engine& e, int level, engine::Transform& button) {
    // Taken before the tap: the load at the end of the tap's frame frees the manager, and a
    // reference made from the stale pointer could bind to the next scene's manager.
    const engine::Ref<GameManager> old(GameManager::Instance.Get());
    if (!Tap(e, button)) {
        std::fprintf(stderr, "chimera: the result button of level %d cannot be tapped\n", level);
        return 1;
    }
    // The reference turns false when the manager it was made from is destroyed, which shows that
    // the old scene has gone.
    if (!RunUntil(
            e, [&] { return !old; }, 10.0)) {
        std::fprintf(stderr, "chimera: the next level did not load after level %d\n", level);
        return 1;
    }
    return 0;
}

}  // namespace app
