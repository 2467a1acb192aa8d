#pragma once
// What the canvases show this frame, as plain data for a renderer: every visible graphic in
// draw order (later items over earlier), with its rect on the canvas, its final colour (own
// colour times button tint, alpha times the canvas groups'), and what to draw. A renderer turns
// canvas units into pixels with the canvas scale factor. Items with zero final alpha, disabled
// or inactive graphics and hidden mask graphics are left out. World-space canvases come first,
// projected through the main camera: their items' rects and scales are such that rect times
// canvasScale is the screen rect the camera sees (none without a main camera).
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLabel.h"

namespace engine {

struct DrawItem {
    enum class Kind { Image, Text } kind;
    const Graphic* source;  // valid until the scene changes
    int canvasSortingOrder;
    float canvasScale;  // screen pixels per canvas unit
    Rect rect;          // canvas units
    Color color;
    bool clipped;  // clip holds the intersection of the masks above
    Rect clip;
    // Turn of the graphic on the screen, degrees counter-clockwise about `pivot` (canvas units),
    // from its transform's world rotation about the view axis: a spinning wheel and the labels
    // on it. Zero for world-space items, which face the camera.
    float rotation = 0;
    Vector2 pivot;
    // Image
    Sprite sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Text
    std::string text;
    float fontSize = 0;
    TextAlignment alignment = TextAlignment::Center;
};

std::vector<DrawItem> BuildDrawList();

}  // namespace engine
