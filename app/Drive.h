#pragma once
// Driving the game as a player does: pointer taps and drags on what is on screen, and waiting
// on the virtual clock for the game to get somewhere. Shared by the headless script, the bot
// player, the balance simulator and the benchmarks.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"

namespace app {

// Runs frames until `done` holds or `seconds` of game time pass; false on time-out.
bool RunUntil(engine::Engine& e, const std::function<bool()>& done, double seconds);
// Runs frames for `seconds` of game time.
void RunFor(engine::Engine& e, double seconds);

// The screen pixel at the middle of a UI element; false when it has no rect or canvas.
bool ScreenCentre(const engine::Component& element, engine::Vector2& out);
// Taps the middle of a UI element with the primary pointer, over two frames.
bool Tap(engine::Engine& e, const engine::Component& element);
// A tap whose release runs on the first of `frames` (real seconds), then a frame for each of the
// others: a window's frames are uneven, and the moments after a tap can matter.
bool TapOnFrames(engine::Engine& e, const engine::Component& element,
                 const std::vector<float>& frames);
// Scrolls the scroll view holding `element`, by drags on the view, until the element lies
// wholly inside its viewport; false when it cannot be brought there.
bool BringIntoView(engine::Engine& e, const engine::Component& element);
// Presses at `from`, moves to `to` in `moves` frames, rests there and lets go.
void Drag(engine::Engine& e, engine::Vector2 from, engine::Vector2 to, int moves = 10);

// A level scene is loaded and its manager has started.
bool LevelSceneReady(engine::Engine& e);

// A won boss level offers the prize wheel: tap the offer and spin; then, with `claim`, claim
// the prize by its video when one is offered, else decline it, as a player who does not watch
// the video would. Returns 0 once the wheel has closed, 1 when it got stuck and 3 when the
// scene has no wheel; the reason is printed.
int TakeTheWheelRoad(engine::Engine& e, int level, bool claim = false);

// Waits for the result panel's next (won) or retry (lost) button to slide into place; null,
// with the reason printed, when it never does.
engine::Transform* WaitForResultPanel(engine::Engine& e, int level, bool win);
// Taps the result panel's button and waits for the next scene to replace this one. 0, or 1
// with the reason printed.
int TapToNextLevel(engine::Engine& e, int level, engine::Transform& button);

}  // namespace app
