/*
 * Walks the draw items in order and appends their triangles to one shared vertex list, scaling
 * canvas units to pixels by the item's canvasScale. BuildUiMesh continues or opens a clip batch,
 * hands the item to ImageItem or TextItem, then rotates the vertices just added and updates the
 * batch's count. Both helpers only append through the Emitter, so list order is paint order: what
 * must lie behind has to be emitted first. Partly filled images take their outline from
 * FillPolygon.
 */
#include "app/render/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {
namespace {

using engine::Color;
using engine::DrawItem;
using engine::FillMethod;
using engine::Rect;
using engine::Vector2;

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

struct Emitter {
    UiMesh& mesh;
    void Vertex(Vector2 p, Vector2 uv, Color c, float text) {
        mesh.vertices.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, text});
    }
    // A rect of pixels with its picture rect.
    void Quad(Rect p, Rect uv, Color c, float text = 0) {
        // Corners run counter-clockwise from the lower left, and the two triangles share the
        // diagonal from a to d.
        const Vector2 a{p.xMin(), p.yMin()}, b{p.xMax(), p.yMin()}, d{p.xMax(), p.yMax()},
            e{p.xMin(), p.yMax()};
        const Vector2 ta{uv.xMin(), uv.yMin()}, tb{uv.xMax(), uv.yMin()}, td{uv.xMax(), uv.yMax()},
            te{uv.xMin(), uv.yMax()};
        Vertex(a, ta, c, text);
        Vertex(b, tb, c, text);
        Vertex(d, td, c, text);
        Vertex(a, ta, c, text);
        Vertex(d, td, c, text);
        Vertex(e, te, c, text);
    }
};

Vector2 Lerp2(const Rect& r, Vector2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

// Where the ray from `p` along `angle` leaves the unit square.
Vector2 ExitPoint(Vector2 p, float angleDeg) {
    // The nearest side in the ray's direction gives t. Components close to zero are skipped, not
    // just to avoid dividing by zero: from a pivot on the bottom edge at 180 degrees, the sine's
    // rounding error would otherwise give t = 0 and collapse the point onto the pivot.
    const float c = std::cos(angleDeg * kDeg), s = std::sin(angleDeg * kDeg);
    float t = 1e9f;
    if (c > 1e-6f) t = std::min(t, (1 - p.x) / c);
    if (c < -1e-6f) t = std::min(t, -p.x / c);
    if (s > 1e-6f) t = std::min(t, (1 - p.y) / s);
    if (s < -1e-6f) t = std::min(t, -p.y / s);
    return {std::clamp(p.x + c * t, 0.0f, 1.0f), std::clamp(p.y + s * t, 0.0f, 1.0f)};
}

void ImageItem(const DrawItem& item, const SpriteLookup& lookup, const Font& font, Emitter& out) {
    const float k = item.canvasScale;
    const Rect px{item.rect.x * k, item.rect.y * k, item.rect.width * k, item.rect.height * k};
    const SpriteCell cell = lookup(item.sprite);
    const Rect uv{cell.u0, cell.v0, cell.u1 - cell.u0, cell.v1 - cell.v0};
    const bool filled = item.imageType == engine::ImageType::Filled;
    if (filled && item.fillAmount <= 0) return;

    // A partial fill stretches the whole picture and cuts it, even for sliced shapes. A full one
    // falls through to the plain quad below, so the picture does not change its corners on
    // reaching 1.
    if (filled && item.fillAmount < 1) {
        const std::vector<Vector2> poly =
            FillPolygon(item.fillMethod, item.fillOrigin, item.fillAmount, item.fillClockwise);
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            for (const Vector2 t : {poly[0], poly[i], poly[i + 1]})
                out.Vertex(Lerp2(px, t), Lerp2(uv, t), item.color, 0);
    } else if (cell.recipe && cell.recipe->sliced() && !filled) {
        // Nine patches: corners keep their size, edges and middle stretch.
        const float border = cell.recipe->shape == SpriteShape::Pill   ? 0.5f
                             : cell.recipe->shape == SpriteShape::Rect ? 12.0f / 128.0f
                                                                       : SpriteBook::kSliceBorder;
        const float cap = cell.recipe->shape == SpriteShape::Pill   ? 1e9f
                          : cell.recipe->shape == SpriteShape::Rect ? 12 * k
                                                                    : 44 * k;
        // No border exceeds one half, so opposite corners cannot overlap. A Rounded sprite of 200
        // x 60 pixels at scale 1 gets corners of 60 * 0.3125 = 18.75; at 400 x 300 the 93.75 is
        // capped to 44.
        const float c = std::min(std::min(px.width, px.height) * border, cap);
        const float xs[4] = {px.xMin(), px.xMin() + c, px.xMax() - c, px.xMax()};
        const float ys[4] = {px.yMin(), px.yMin() + c, px.yMax() - c, px.yMax()};
        // The picture is cut at the uncapped fraction, so a capped corner shows its whole corner
        // art, only smaller.
        const float bu = uv.width * border, bv = uv.height * border;
        const float us[4] = {uv.xMin(), uv.xMin() + bu, uv.xMax() - bu, uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + bv, uv.yMax() - bv, uv.yMax()};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out.Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, item.color);
    } else {
        out.Quad(px, uv, item.color);
    }

    if (cell.recipe && !cell.recipe->letter.empty() && (!filled || item.fillAmount >= 1)) {
        std::vector<GlyphQuad> glyphs;
        // Widening the box by one letter size on both sides leaves its centre where it was. The
        // letter takes the item's alpha, so it fades with the picture, but not its tint.
        const float size = std::min(px.width, px.height) * 0.55f;
        font.Layout(cell.recipe->letter, size, {px.x - size, px.y, px.width + 2 * size, px.height},
                    engine::TextAlignment::Center, glyphs);
        Color c = cell.recipe->letterColor;
        c.a *= item.color.a;
        for (const GlyphQuad& g : glyphs)
            out.Quad({g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0},
                     c, 1);
    }
}

void TextItem(const DrawItem& item, const Font& font, Emitter& out) {
    const float k = item.canvasScale;
    const Rect px{item.rect.x * k, item.rect.y * k, item.rect.width * k, item.rect.height * k};
    std::vector<GlyphQuad> glyphs;
    font.Layout(item.text, item.fontSize * k, px, item.alignment, glyphs);
    const float size = item.fontSize * k;
    if (size >= 14) {
        // A soft drop shadow keeps light text readable over bright scenery.
        const float off = std::max(1.0f, size * 0.06f);
        // The shadow goes in before the glyphs to lie behind them. At size 40 it sits 2.4 pixels
        // down and 1.2 to the right.
        const Color shadow{0, 0, 0, item.color.a * 0.35f};
        for (const GlyphQuad& g : glyphs)
            out.Quad({g.x0 + off * 0.5f, g.y0 - off, g.x1 - g.x0, g.y1 - g.y0},
                     {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, shadow, 1);
    }
    for (const GlyphQuad& g : glyphs)
        out.Quad({g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0},
                 item.color, 1);
}

}  // namespace

std::vector<Vector2> FillPolygon(FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        // With amount 0.25, origin 0 keeps 0 to 0.25 and any other origin keeps 0.75 to 1.
        const float lo = origin == 0 ? 0 : 1 - amount, hi = origin == 0 ? amount : 1;
        if (method == FillMethod::Horizontal) return {{lo, 0}, {hi, 0}, {hi, 1}, {lo, 1}};
        return {{0, lo}, {1, lo}, {1, hi}, {0, hi}};
    }
    // Pivot, the angle a clockwise fill starts from, and the span of the sweep.
    Vector2 pivot{0.5f, 0.5f};
    float start = 0, span = 360;
    // Wraps any origin into 0..3, negative ones too (-1 becomes 3), so the table lookups stay in
    // range.
    const int o = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        pivot = corners[o];
        start = 90.0f - 90.0f * static_cast<float>(o);
        span = 90;
    } else if (method == FillMethod::Radial180) {
        const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        pivot = edges[o];
        start = 180.0f - 90.0f * static_cast<float>(o);
        span = 180;
    } else {
        start = -90.0f + 90.0f * static_cast<float>(o);
    }
    const float dir = clockwise ? -1.0f : 1.0f;
    // A counter-clockwise fill starts from the other end of the span.
    const float from = clockwise ? start : start - span;
    const float sweep = span * amount;

    // Sweep distances in degrees from the starting edge, where the outline needs a point. Corners
    // of the square passed on the way must be among them, or the fan would cut straight across
    // them.
    std::vector<float> steps{0, sweep};
    for (const Vector2 c : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        const Vector2 d = c - pivot;
        if (std::fabs(d.x) + std::fabs(d.y) < 1e-6f) continue;
        // Measured in the fill's own direction and wrapped to 0..360. A clockwise quarter of the
        // full circle from origin 0 has from = -90 and sweep = 90: the lower left corner at -135
        // gives 45 and is kept, the others give 135 or more. The outline is then the centre,
        // bottom middle, lower left corner and left middle.
        float s = (std::atan2(d.y, d.x) / kDeg - from) * dir;
        s = std::fmod(std::fmod(s, 360.0f) + 360.0f, 360.0f);
        if (s > 1e-4f && s < sweep - 1e-4f) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    std::vector<Vector2> poly{pivot};
    for (float s : steps) poly.push_back(ExitPoint(pivot, from + dir * s));
    return poly;
}

void BuildUiMesh(const std::vector<DrawItem>& items, const Font& font, const SpriteLookup& lookup,
                 UiMesh& out) {
    out.Clear();
    Emitter emit{out};
    for (const DrawItem& item : items) {
        UiBatch clip;
        if (item.clipped) {
            const float k = item.canvasScale;
            clip.clipped = true;
            // Rounding outwards keeps partly covered pixels: 10.4 to 20.2 becomes x 10, width 11.
            clip.clipX = static_cast<int>(std::floor(item.clip.x * k));
            clip.clipY = static_cast<int>(std::floor(item.clip.y * k));
            clip.clipW =
                std::max(0, static_cast<int>(std::ceil(item.clip.xMax() * k)) - clip.clipX);
            clip.clipH =
                std::max(0, static_cast<int>(std::ceil(item.clip.yMax() * k)) - clip.clipY);
            if (item.clip.width < 0 || item.clip.height < 0) continue;  // masked away entirely
        }
        // Only the last batch is compared, since joining an earlier one would change the paint
        // order. Its vertices must also stay one unbroken run.
        const bool sameClip =
            !out.batches.empty() && out.batches.back().clipped == clip.clipped &&
            (!clip.clipped ||
             (out.batches.back().clipX == clip.clipX && out.batches.back().clipY == clip.clipY &&
              out.batches.back().clipW == clip.clipW && out.batches.back().clipH == clip.clipH));
        if (!sameClip) {
            clip.first = static_cast<int>(out.vertices.size());
            out.batches.push_back(clip);
        }
        const size_t first = out.vertices.size();
        if (item.kind == DrawItem::Kind::Image)
            ImageItem(item, lookup, font, emit);
        else
            TextItem(item, font, emit);
        // Positive angles turn counter-clockwise, as y points up. The clip rect stays unrotated.
        if (item.rotation != 0) {
            const float c = std::cos(item.rotation * kDeg), s = std::sin(item.rotation * kDeg);
            const float px = item.pivot.x * item.canvasScale, py = item.pivot.y * item.canvasScale;
            for (size_t i = first; i < out.vertices.size(); ++i) {
                auto& vx = out.vertices[i];
                const float dx = vx.x - px, dy = vx.y - py;
                vx.x = px + dx * c - dy * s;
                vx.y = py + dx * s + dy * c;
            }
        }
        // Recounted from the list's end, so an item that emitted nothing is fine; a batch may then
        // hold 0 vertices.
        out.batches.back().count = static_cast<int>(out.vertices.size()) - out.batches.back().first;
    }
}

}  // namespace app
