#include "app/render/SpriteBook.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace app {
namespace {

using engine::Color;

// Writes `out` only on success, so callers can ignore the result and keep the colour they had.
// Numbers in an array are taken as they stand, with neither a clamp nor a division by 255.
bool ParseColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned v[4] = {0, 0, 0, 255};
        // Six digits run three rounds and leave alpha at its preset 255; eight digits run four.
        // "#ff8000" gives 255, 128, 0, 255.
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            unsigned byte = 0;
            for (char ch : s.substr(1 + i * 2, 2)) {
                const int d = std::isdigit(static_cast<unsigned char>(ch))
                                  ? ch - '0'
                                  : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10;
                // Catches characters that aren't hex digits: 'g' comes out as 16, and punctuation
                // such as '+' goes negative.
                if (d < 0 || d > 15) return false;
                byte = byte * 16 + static_cast<unsigned>(d);
            }
            v[i] = byte;
        }
        out = {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f,
               static_cast<float>(v[2]) / 255.0f, static_cast<float>(v[3]) / 255.0f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

// Works on its own copy, lowercased in place. An unknown word gives Rounded, and several words
// share a shape, so the original word can't be recovered from the result.
SpriteShape ParseShape(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "rect" || s == "square" || s == "box") return SpriteShape::Rect;
    if (s == "pill" || s == "capsule") return SpriteShape::Pill;
    if (s == "circle" || s == "disc" || s == "round" || s == "ellipse") return SpriteShape::Circle;
    if (s == "ring") return SpriteShape::Ring;
    if (s == "diamond") return SpriteShape::Diamond;
    if (s == "star") return SpriteShape::Star;
    if (s == "heart") return SpriteShape::Heart;
    if (s == "triangle") return SpriteShape::Triangle;
    if (s == "ribbon" || s == "banner") return SpriteShape::Ribbon;
    if (s == "wheel") return SpriteShape::Wheel;
    if (s == "icon") return SpriteShape::Circle;
    if (s == "animal" || s == "model") return SpriteShape::Animal;
    if (s == "silhouette") return SpriteShape::Silhouette;
    return SpriteShape::Rounded;
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Moves each channel the fraction f of its way to white, so for f up to 1 it can't overshoot;
// alpha is kept.
Color Lighter(Color c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// The match is exact, capital letter included; anything else gives None.
PartKind ParseKind(const std::string& s) {
    static const std::pair<const char*, PartKind> kKinds[] = {
        {"Head", PartKind::Head}, {"Body", PartKind::Body}, {"Legs", PartKind::Legs},
        {"Arms", PartKind::Arms}, {"Wing", PartKind::Wing}, {"Tail", PartKind::Tail},
        {"Fin", PartKind::Fin}};
    for (const auto& [name, kind] : kKinds)
        if (s == name) return kind;
    return PartKind::None;
}

// All or nothing: one element that isn't a number, or a length other than three, returns the whole
// fallback rather than a mixture.
engine::Vector3 ParseVector(const nlohmann::json& j, engine::Vector3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    for (const auto& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Appends the meshes in file order. An entry without a known primitive is dropped and takes up no
// index, so parent numbers count the accepted meshes, not the JSON entries.
void ParseModel(const nlohmann::json& j, SpriteRecipe& r) {
    auto meshes = j.find("meshes");
    if (meshes == j.end() || !meshes->is_array()) return;
    for (const auto& m : *meshes) {
        if (!m.is_object()) continue;
        ModelMesh mesh;
        bool known = false;
        if (auto it = m.find("primitive"); it != m.end() && it->is_string())
            for (const auto& [name, type] : engine::EnumNames<engine::PrimitiveType>::items)
                if (*it == name) {
                    mesh.primitive = type;
                    known = true;
                }
        if (!known) continue;
        if (auto it = m.find("size"); it != m.end()) mesh.size = ParseVector(*it, mesh.size);
        if (auto it = m.find("position"); it != m.end())
            mesh.position = ParseVector(*it, mesh.position);
        if (auto it = m.find("rotation"); it != m.end())
            mesh.rotation = ParseVector(*it, mesh.rotation);
        if (auto it = m.find("color"); it != m.end()) ParseColor(*it, mesh.color);
        if (auto it = m.find("parent"); it != m.end() && it->is_number_integer()) {
            const int parent = it->get<int>();
            // A parent must already be in the list, which rules out cycles and puts parents before
            // their children. When the third mesh is read the list holds two, so only 0 or 1 is
            // accepted.
            if (parent >= 0 && parent < static_cast<int>(r.model.size())) mesh.parent = parent;
        }
        r.model.push_back(mesh);
    }
    if (auto it = j.find("view"); it != j.end() && it->is_array() && it->size() == 2 &&
                                  (*it)[0].is_number() && (*it)[1].is_number()) {
        r.viewYaw = (*it)[0].get<float>();
        r.viewPitch = (*it)[1].get<float>();
    }
}

// An entry that isn't an object still yields a recipe marked fromContent, with the other fields at
// their defaults. The shape is read first because later steps depend on it.
SpriteRecipe ParseRecipe(const nlohmann::json& j) {
    SpriteRecipe r;
    r.fromContent = true;
    if (!j.is_object()) return r;
    if (auto it = j.find("shape"); it != j.end() && it->is_string()) r.shape = ParseShape(*it);
    const nlohmann::json* colors = nullptr;
    // The first spelling present wins, even if its value then fails to parse. The outline and
    // letter loops below have no break, so there a later readable key overrides an earlier one.
    for (const char* key : {"colors", "colours", "color", "colour", "fill"})
        if (auto it = j.find(key); it != j.end()) {
            colors = &*it;
            break;
        }
    if (colors) {
        Color c;
        // One colour becomes a gentle gradient: a channel of 0.5 turns into 0.56 at the top and
        // 0.43 at the bottom. Three or four plain numbers count as one colour, so this test has to
        // come before the list case.
        if (ParseColor(*colors, c)) {
            r.top = Lighter(c, 0.12f);
            r.bottom = Darker(c, 0.86f);
        } else if (colors->is_array() && !colors->empty()) {
            ParseColor((*colors)[0], r.top);
            // Copying the top first makes a list of one a flat fill, and keeps the bottom matching
            // if the second entry is unreadable.
            r.bottom = r.top;
            if (colors->size() > 1) ParseColor((*colors)[1], r.bottom);
        }
    }
    for (const char* key : {"outline", "border"})
        if (auto it = j.find(key); it != j.end()) ParseColor(*it, r.outline);
    if (auto it = j.find("detail"); it != j.end()) ParseColor(*it, r.detail);
    if (auto it = j.find("kind"); it != j.end() && it->is_string()) r.kind = ParseKind(*it);
    // Silhouettes are flat: the shape is the hint.
    if (r.shape == SpriteShape::Silhouette) r.bottom = r.top;
    for (const char* key : {"letter", "text", "glyph"})
        if (auto it = j.find(key); it != j.end() && it->is_string()) r.letter = *it;
    for (const char* key : {"letterColor", "letterColour", "textColor"})
        if (auto it = j.find(key); it != j.end()) ParseColor(*it, r.letterColor);
    // ParseShape has folded "model" into Animal, so the raw word is checked again to tell whether
    // meshes should be read.
    if (auto it = j.find("shape"); it != j.end() && *it == "model") ParseModel(j, r);
    return r;
}

// Eases from 0 at edge0 to 1 at edge1 with flat ends: a quarter of the way gives about 0.16,
// halfway gives 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
}
// Distance to a thick line with round ends: h is the nearest point along it, clamped to the ends.
// For the body, from -0.42 to 0.42 with radius 0.5, both (0, 0.5) and (0.92, 0) come out as 0, on
// the edge.
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::sqrt((px - dx * h) * (px - dx * h) + (py - dy * h) * (py - dy * h)) - r;
}

// An animal part's outline (`detail` false) or its markings (true), as a signed distance.
float PartDistance(PartKind kind, float x, float y, bool detail) {
    // Measuring with |x| mirrors a feature to both sides, so one circle or segment draws a pair.
    // Wing, Tail and Fin use x itself and stay one-sided.
    const float ax = std::fabs(x);
    switch (kind) {
        case PartKind::Head:
            if (detail)
                return std::min(Circle(ax, y, 0.24f, 0.0f, 0.1f), Circle(x, y, 0, -0.28f, 0.09f));
            return std::min(Circle(x, y, 0, -0.08f, 0.64f), Circle(ax, y, 0.46f, 0.48f, 0.22f));
        case PartKind::Body:
            // Scaling x by 0.62 before the test widens the circle into an ellipse about 0.39 by
            // 0.24.
            if (detail) return Circle(x * 0.62f, y, 0, -0.18f, 0.24f);
            return Segment(x, y, -0.42f, 0, 0.42f, 0, 0.5f);
        case PartKind::Legs:
            if (detail) return Segment(ax, y, 0.28f, -0.68f, 0.5f, -0.68f, 0.12f);
            return Segment(ax, y, 0.36f, 0.62f, 0.36f, -0.62f, 0.2f);
        case PartKind::Arms:
            if (detail) return Circle(ax, y, 0.66f, -0.42f, 0.22f);
            return Segment(ax, y, 0.2f, 0.56f, 0.64f, -0.36f, 0.17f);
        case PartKind::Wing:
            if (detail) return Circle(x, y, 0.32f, 0.32f, 0.2f);
            return std::min({Circle(x, y, 0.32f, 0.32f, 0.48f), Circle(x, y, -0.05f, -0.05f, 0.4f),
                             Circle(x, y, -0.4f, -0.4f, 0.3f), Circle(x, y, -0.66f, -0.66f, 0.2f)});
        case PartKind::Tail: {
            // Circles along a curl that thin toward the tip.
            float d = 1e9f;
            for (int i = 0; i <= 12; ++i) {
                // The angle runs from 3.5 down to -0.4 radians over thirteen overlapping circles,
                // while their radius shrinks from 0.24 to 0.14.
                const float t = static_cast<float>(i) / 12.0f, a = 3.5f - 3.9f * t;
                const float cx = 0.12f + 0.55f * std::cos(a), cy = -0.05f + 0.55f * std::sin(a);
                // For markings a radius of -1 keeps the distance at 1 or more, so only the last
                // circle, at the tip, leaves a mark.
                d = std::min(
                    d, Circle(x, y, cx, cy, detail ? (i == 12 ? 0.16f : -1) : 0.24f - 0.1f * t));
            }
            return d;
        }
        case PartKind::Fin:
            // Taking the maximum with a negated distance cuts one shape out of another: this
            // leaves the thin band between radii 1.05 and 1.2. The outline below uses the same
            // trick, with a flat base at y = -0.72.
            if (detail)
                return std::max(Circle(x, y, 0.9f, -1.1f, 1.2f), -Circle(x, y, 0.9f, -1.1f, 1.05f));
            return std::max(
                {-0.72f - y, Circle(x, y, 1.05f, -0.9f, 1.75f), -Circle(x, y, 1.2f, 0.55f, 0.95f)});
        case PartKind::None:
            break;
    }
    return detail ? 1.0f : Segment(x, y, 0, 0, 0, 0, 0.8f);
}

// Signed distance (negative inside) in units where the picture spans -1..1.
float Distance(SpriteShape shape, float x, float y) {
    // Shrinks the box by the radius, measures to it, then grows it back, so the sides stay on the
    // picture's border whatever the radius. With 0.55, (1, 0) gives 0 and the corner (1, 1) about
    // 0.23, outside.
    const auto roundedBox = [&](float radius) {
        const float qx = std::fabs(x) - (1 - radius), qy = std::fabs(y) - (1 - radius);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
    switch (shape) {
        case SpriteShape::Rect:
            return roundedBox(0.06f);
        case SpriteShape::Rounded:
            return roundedBox(0.55f);
        case SpriteShape::Pill:
            return roundedBox(0.999f);
        case SpriteShape::Circle:
            return std::sqrt(x * x + y * y) - 1;
        case SpriteShape::Ring:
            // Folding the distance around radius 0.78 gives a band from 0.56 to 1.
            return std::fabs(std::sqrt(x * x + y * y) - 0.78f) - 0.22f;
        case SpriteShape::Diamond:
            // The sum grows by the square root of 2 per unit across an edge; 0.7071 scales that
            // back to a true distance, which the antialiasing relies on.
            return (std::fabs(x) + std::fabs(y) - 1) * 0.7071f;
        case SpriteShape::Triangle:
            // Pointing up; the edges as half-planes are close enough to a distance for shading.
            return std::max(-0.8f - y, (1.8f * std::fabs(x) + y - 1) / 2.06f);
        case SpriteShape::Star: {
            // Five points: compare the polar radius with the star's outline at that angle.
            const float a = std::atan2(x, y);
            const float seg = 2 * 3.14159265f / 5;
            // atan2 can be negative and fmod keeps the sign, so ten whole segments are added
            // first; that shifts the angle without changing its place in a point.
            float t = std::fmod(a + 10 * seg, seg) / seg;  // 0..1 across one point
            t = std::fabs(t - 0.5f) * 2;                   // 1 at a tip, 0 between
            // The outline swings between radius 1 at the tips and 0.45 between them. Since atan2
            // takes x first, angle 0 is straight up and one tip points there.
            const float outline = 0.45f + 0.55f * t * t;
            return (std::sqrt(x * x + y * y) - outline) * 0.6f;
        }
        case SpriteShape::Ribbon: {
            const float qx = std::fabs(x) - 0.95f, qy = std::fabs(y) - 0.36f;
            const float box = std::max(qx, qy);
            // Diamonds centred at |x| = 1.02 bite into both ends; along the middle the cut reaches
            // in to 0.72, while the ends stand at 0.95.
            const float notch = (std::fabs(std::fabs(x) - 1.02f) + std::fabs(y) - 0.3f) * 0.707f;
            return std::max(box, -notch);
        }
        case SpriteShape::Wheel:
            return std::sqrt(x * x + y * y) - 1;
        case SpriteShape::Animal:
        case SpriteShape::Silhouette:
            return 1;  // painted through PartDistance
        case SpriteShape::Heart: {
            // Two lobes over a downward point.
            const float hx = std::fabs(x);
            const float lobe =
                std::sqrt((hx - 0.45f) * (hx - 0.45f) + (y - 0.3f) * (y - 0.3f)) - 0.52f;
            const float point = std::max(y - 0.3f, (1.1f * hx - 0.9f * (y + 0.95f)) / 1.42f);
            // The minimum joins the lobes and the point into one shape; the point's sides meet at
            // y = -0.95.
            return std::min(lobe, point);
        }
    }
    return 0;
}

}  // namespace

// Returns an empty string on success and a message otherwise. A file that can't be opened counts
// as success and adds nothing. Parsing is told not to throw, so bad syntax shows up as a discarded
// document.
std::string SpriteBook::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return "";
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return file.string() + ": malformed JSON";
    const nlohmann::json& list = doc.is_object() && doc.contains("sprites") ? doc["sprites"] : doc;
    if (list.is_object()) {
        // A name already stored is replaced, so a later load overrides an earlier one. In the
        // array form, entries without a text name are skipped.
        for (auto it = list.begin(); it != list.end(); ++it) recipes_[it.key()] = ParseRecipe(*it);
    } else if (list.is_array()) {
        for (const auto& r : list)
            if (r.is_object() && r.contains("name") && r["name"].is_string())
                recipes_[r["name"].get<std::string>()] = ParseRecipe(r);
    } else {
        return file.string() + ": expected an object of sprite recipes";
    }
    return "";
}

std::vector<std::string> SpriteBook::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : recipes_) out.push_back(name);
    // Sorting makes the result independent of the order in which the map is walked.
    std::sort(out.begin(), out.end());
    return out;
}

// Returns a copy and has no failure case: an unknown name gets a look built by Fallback, which
// isn't stored.
SpriteRecipe SpriteBook::Recipe(const std::string& name) const {
    if (auto it = recipes_.find(name); it != recipes_.end()) return it->second;
    return Fallback(name);
}

SpriteRecipe SpriteBook::Fallback(const std::string& name) {
    SpriteRecipe r;
    // FNV-1a: the same name keeps its colour from run to run.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // The hue lies in 0 up to just under 6, one unit per sextant of the colour wheel. A remainder
    // of 210 gives 3.5, so x is half of c, and adding m yields about (0.41, 0.67, 0.92), a blue.
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float s = 0.55f, v = 0.92f;
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    float rgb[3] = {0, 0, 0};
    switch (static_cast<int>(hue)) {
        case 0:
            rgb[0] = c;
            rgb[1] = x;
            break;
        case 1:
            rgb[0] = x;
            rgb[1] = c;
            break;
        case 2:
            rgb[1] = c;
            rgb[2] = x;
            break;
        case 3:
            rgb[1] = x;
            rgb[2] = c;
            break;
        case 4:
            rgb[0] = x;
            rgb[2] = c;
            break;
        // Only sextant 5 gets here, since the remainder is at most 359.
        default:
            rgb[0] = c;
            rgb[2] = x;
            break;
    }
    r.top = {rgb[0] + m, rgb[1] + m, rgb[2] + m, 1};
    r.bottom = Darker(r.top, 0.78f);
    r.outline = Darker(r.top, 0.45f);
    const size_t slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // Takes the first letter or digit after the last slash, so "ui/shop/coin" shows "C". If there
    // is none, the letter keeps its default.
    for (char ch : base)
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            r.letter =
                std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
            break;
        }
    return r;
}

// Returns size * size * 4 bytes, top row first, with colour premultiplied by alpha. The recipe's
// letter and model meshes aren't drawn here.
std::vector<uint8_t> SpriteBook::Paint(const SpriteRecipe& recipe, int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const float pixel = 2.0f / static_cast<float>(size);  // one pixel in -1..1 units
    // The outline is five pixels wide at any picture size, and an outline colour with zero alpha
    // switches it off.
    const float outlineWidth = recipe.outline.a > 0 ? 5 * pixel : 0;
    for (int row = 0; row < size; ++row) {
        const float y = 1 - (static_cast<float>(row) + 0.5f) * pixel;
        const float down = static_cast<float>(row) / static_cast<float>(size - 1);
        for (int col = 0; col < size; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) * pixel - 1;
            // Inset by a pixel so the antialiased edge stays inside the picture.
            const bool part =
                recipe.shape == SpriteShape::Animal || recipe.shape == SpriteShape::Silhouette;
            const float d =
                (part ? PartDistance(recipe.kind, x, y, false) : Distance(recipe.shape, x, y)) +
                pixel;
            // Spreads the edge over one pixel: exactly on it gives 0.5, half a pixel inside gives
            // 1 and half a pixel outside gives 0.
            const float coverage = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            Color c = Color::Lerp(recipe.top, recipe.bottom, down);
            // A soft gloss on the upper part gives the glazed look of mobile buttons.
            const float gloss =
                0.18f * Smooth(0.1f, 0.9f, y) * Smooth(0.0f, 6 * pixel, -d - outlineWidth);
            // Mixes at most 18% toward white. The gloss fades in from the inner side of the
            // outline, because its depth is measured after taking off outlineWidth.
            c = {c.r + (1 - c.r) * gloss, c.g + (1 - c.g) * gloss, c.b + (1 - c.b) * gloss, c.a};
            if (recipe.shape == SpriteShape::Wheel) {
                // Eight slices in two colours around a hub.
                const float a = std::atan2(y, x) + 3.14159265f;
                // The angle was shifted to run from 0 to a full turn, so dividing by an eighth of
                // a turn numbers the slices and odd ones take the second colour.
                const bool odd = static_cast<int>(a / (3.14159265f / 4)) % 2 == 1;
                const Color second = recipe.detail.a > 0 ? recipe.detail : Darker(recipe.top, 0.8f);
                if (odd) c = second;
                if (std::sqrt(x * x + y * y) < 0.14f)
                    c = recipe.outline.a > 0 ? recipe.outline : second;
            }
            // Markings go on after the gloss, so they stay matt, and before the outline, which can
            // cover them near the edge.
            if (recipe.shape == SpriteShape::Animal && recipe.detail.a > 0) {
                const float dd = PartDistance(recipe.kind, x, y, true);
                c = Color::LerpUnclamped(c, recipe.detail,
                                         std::clamp(0.5f - dd / pixel, 0.0f, 1.0f));
            }
            if (outlineWidth > 0) {
                // The same one-pixel ramp moved inward by the outline's width: 1 keeps the fill, 0
                // shows the outline.
                const float inner = std::clamp(0.5f - (d + outlineWidth) / pixel, 0.0f, 1.0f);
                c = Color::LerpUnclamped(recipe.outline, c, inner);
            }
            // Coverage is folded into alpha before the channels are multiplied by it, so edge
            // pixels fade without a dark or bright fringe when blended as premultiplied.
            const float a = c.a * coverage;
            uint8_t* p = &px[(static_cast<size_t>(row) * size + col) * 4];
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * a * 255));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * a * 255));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * a * 255));
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    return px;
}

}  // namespace app
