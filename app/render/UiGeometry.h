#pragma once
// Turns the canvas draw list into triangles for one draw call per clip rect: sprites (sliced
// when their picture has fixed corners), every fill method, text with a soft drop shadow, and
// the letters some sprite recipes carry. Pure CPU work, so it is tested without a GPU.
#include <functional>
#include <string>
#include <vector>

#include "app/render/Font.h"
#include "app/render/SpriteBook.h"
#include "platform/ui/DrawList.h"

namespace app {

struct UiVertex {
    float x, y;        // view pixels, origin bottom-left
    float u, v;        // sprite atlas or font atlas coordinates
    float r, g, b, a;  // straight alpha
    float text;        // 1: the font atlas' coverage, 0: the sprite atlas' colour
};

struct UiBatch {
    bool clipped = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // view pixels
    int first = 0, count = 0;                        // vertices
};

struct UiMesh {
    std::vector<UiVertex> vertices;  // triangles
    std::vector<UiBatch> batches;
    void Clear() {
        vertices.clear();
        batches.clear();
    }
};

// Where a sprite's picture is in the sprite atlas, and what it is.
struct SpriteCell {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the picture's bottom
    const SpriteRecipe* recipe = nullptr;  // null: a plain white rect (no sprite)
};
// Gives the plain white cell for the empty name.
using SpriteLookup = std::function<SpriteCell(const std::string& sprite)>;

void BuildUiMesh(const std::vector<engine::DrawItem>& items, const Font& font,
                 const SpriteLookup& lookup, UiMesh& out);

// The filled part of the unit square as a triangle fan around its first point (radial fills)
// or as a rectangle (linear fills): points in 0..1, used for both position and picture.
std::vector<engine::Vector2> FillPolygon(engine::FillMethod method, int origin, float amount,
                                         bool clockwise);

}  // namespace app
