#pragma once
// Where the game's portrait view sits inside a window's drawable area: the largest 9:16 rect,
// centred, with bars on the remaining sides. Screen pixels for the engine are relative to it.
#include "platform/math/Vector2.h"

namespace app {

struct ViewRect {
    int x = 0, y = 0;  // bottom-left corner in drawable pixels (GL convention)
    int width = 0, height = 0;
    bool operator==(const ViewRect&) const = default;
};

// The 9:16 view inside a drawable of this size.
ViewRect FitPortrait(int drawableWidth, int drawableHeight);

// A point in window coordinates (origin top-left, window points) to engine screen pixels
// (origin bottom-left of the view, drawable pixels). Points on the bars land outside the view.
engine::Vector2 WindowToScreen(engine::Vector2 windowPoint, int windowWidth, int windowHeight,
                               int drawableWidth, int drawableHeight);

}  // namespace app
