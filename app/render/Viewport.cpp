#include "app/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace app {

ViewRect FitPortrait(int drawableWidth, int drawableHeight) {
    const int w = std::max(drawableWidth, 1), h = std::max(drawableHeight, 1);
    ViewRect r;
    // Fit the height first; a window that is too narrow for it fits its width instead.
    r.height = h;
    r.width = static_cast<int>(std::lround(h * 9.0 / 16.0));
    if (r.width > w) {
        r.width = w;
        r.height = std::min(h, static_cast<int>(std::lround(w * 16.0 / 9.0)));
    }
    r.width = std::max(r.width, 1);
    r.height = std::max(r.height, 1);
    r.x = (w - r.width) / 2;
    r.y = (h - r.height) / 2;
    return r;
}

engine::Vector2 WindowToScreen(engine::Vector2 windowPoint, int windowWidth, int windowHeight,
                               int drawableWidth, int drawableHeight) {
    // High-density displays have more drawable pixels than window points.
    const float sx =
        static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    const float sy =
        static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
    const ViewRect view = FitPortrait(drawableWidth, drawableHeight);
    const float px = windowPoint.x * sx;
    const float pyFromBottom = static_cast<float>(drawableHeight) - windowPoint.y * sy;
    return {px - static_cast<float>(view.x), pyFromBottom - static_cast<float>(view.y)};
}

}  // namespace app
