/*
 * Reads sprites.json under the content root and collects the problems it finds into one
 * ContentError. CheckSprites parses the text, finds the recipes in whichever accepted layout the
 * file uses, and hands each to a Checker, which walks the recipe's members and reports through
 * Fail. Within a recipe object a bad member does not stop the later ones from being checked, so
 * one run can list several problems. The Checker only borrows the ContentError, which has to
 * outlive it.
 */
#include "scenes/SpriteChecks.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/render/MeshFilter.h"
#include "scenes/JsonDocument.h"

namespace scenes {
namespace {

using engine::FieldReader;

constexpr const char* kFile = "sprites.json";

// The shape names the renderer knows, lower case as it compares them.
constexpr const char* kShapes[] = {
    "rect",   "square", "box",     "roundrect", "rounded", "pill",  "capsule",   "circle",
    "disc",   "round",  "ellipse", "ring",      "diamond", "star",  "heart",     "triangle",
    "ribbon", "banner", "wheel",   "icon",      "animal",  "model", "silhouette"};
constexpr const char* kKinds[] = {"Head", "Body", "Legs", "Arms", "Wing", "Tail", "Fin"};

class Checker {
  public:
    explicit Checker(ContentError& err) : err_(err) {}

    void Recipe(const FieldReader& r) {
        if (!r.IsObject()) return Fail(r, "expected a sprite recipe object");
        if (const FieldReader* shape = r.Member("shape")) {
            std::string s = shape->AsString();
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The type is tested here as well, so whatever AsString gave for a value that is no
            // string cannot pass as a shape. "RoundRect" was lowered to "roundrect" and matches;
            // the kinds further down are compared as written, so "head" is refused.
            if (!shape->IsString() || std::none_of(std::begin(kShapes), std::end(kShapes),
                                                   [&](const char* k) { return s == k; }))
                Fail(*shape,
                     "unknown shape; known: rect, roundRect, pill, circle, ring, "
                     "diamond, star, heart, triangle, ribbon, wheel, icon, animal, "
                     "silhouette, model");
        }
        // Either spelling is accepted, and when a recipe has both, both are checked.
        for (const char* key : {"colors", "colours"})
            if (const FieldReader* list = r.Member(key)) ColourOrList(*list);
        for (const char* key : {"color", "colour", "fill", "outline", "border", "detail",
                                "letterColor", "letterColour", "textColor"})
            if (const FieldReader* c = r.Member(key)) Colour(*c);
        if (const FieldReader* kind = r.Member("kind"))
            if (!kind->IsString() ||
                std::none_of(std::begin(kKinds), std::end(kKinds),
                             [&](const char* k) { return kind->AsString() == k; }))
                Fail(*kind, "expected one of Head, Body, Legs, Arms, Wing, Tail, Fin");
        for (const char* key : {"letter", "text", "glyph"})
            if (const FieldReader* t = r.Member(key); t && !t->IsString())
                Fail(*t, "expected a string");
        if (const FieldReader* meshes = r.Member("meshes")) Meshes(*meshes);
        if (const FieldReader* view = r.Member("view"))
            if (!Numbers(*view, 2)) Fail(*view, "expected [yaw, pitch] in degrees");
    }

  private:
    // Returns nothing, so that a caller can report and leave in one statement. The pointer is
    // worked out only here, once something is wrong.
    void Fail(const FieldReader& at, const std::string& reason) {
        err_.Add(kFile, JsonDocument::PointerOf(at), reason);
    }

    // The length must be exactly `n`: for a view, with n = 2, [10, 20, 30] fails. The values'
    // range is left to the caller.
    static bool Numbers(const FieldReader& v, size_t n) {
        if (!v.IsArray() || v.Size() != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (!v.At(i).IsNumber()) return false;
        return true;
    }

    static bool IsColour(const FieldReader& c) {
        if (c.IsString()) {
            const std::string s = c.AsString();
            // The length test comes first, which keeps s[0] and s.begin() + 1 within bounds for an
            // empty string. "#FF8800" has 7 characters and passes; "#F80" has 4 and fails.
            return (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   std::all_of(s.begin() + 1, s.end(),
                               [](unsigned char ch) { return std::isxdigit(ch) != 0; });
        }
        // As an array, a colour is three or four numbers from 0 to 1, so [255, 128, 0] fails on
        // its first entry.
        if (!c.IsArray() || c.Size() < 3 || c.Size() > 4) return false;
        for (size_t i = 0; i < c.Size(); ++i)
            if (!c.At(i).IsNumber() || c.At(i).AsNumber() < 0 || c.At(i).AsNumber() > 1)
                return false;
        return true;
    }

    void Colour(const FieldReader& c) {
        if (!IsColour(c))
            Fail(c, "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1");
    }

    // A gradient: one colour, or a list of one or two.
    void ColourOrList(const FieldReader& c) {
        // This test has to come first: [1, 0.5, 0] is one colour, yet as a list it would be
        // refused for having three entries. ["#FF0000", "#0000FF"] is no colour, having two
        // entries, and goes on to be checked entry by entry.
        if (IsColour(c)) return;
        if (!c.IsArray() || c.Size() == 0 || c.Size() > 2)
            return Fail(c, "expected a colour or a list of two colours, top to bottom");
        for (size_t i = 0; i < c.Size(); ++i) Colour(c.At(i));
    }

    void Meshes(const FieldReader& list) {
        if (!list.IsArray()) return Fail(list, "expected a list of meshes");
        for (size_t i = 0; i < list.Size(); ++i) {
            const FieldReader& m = list.At(i);
            if (!m.IsObject()) {
                Fail(m, "expected a mesh object");
                continue;
            }
            const FieldReader* primitive = m.Member("primitive");
            // The accepted names come from the enum's own table and are compared with case, while
            // the message below spells them out by hand and has to be kept in step.
            const auto& names = engine::EnumNames<engine::PrimitiveType>::items;
            if (!primitive || !primitive->IsString() ||
                std::none_of(std::begin(names), std::end(names),
                             [&](const auto& n) { return primitive->AsString() == n.first; }))
                Fail(primitive ? *primitive : m,
                     "expected \"primitive\": Box, Sphere, Capsule, Cylinder, Cone, Quad, Taper, "
                     "RoundBox or Membrane");
            if (const FieldReader* size = m.Member("size")) {
                // Numbers runs first, so the loop reads sizes only from three known numbers; it
                // stops at the first that is 0 or less.
                bool ok = Numbers(*size, 3);
                for (size_t k = 0; ok && k < 3; ++k) ok = size->At(k).AsNumber() > 0;
                if (!ok) Fail(*size, "expected [x, y, z], three sizes above 0");
            }
            for (const char* key : {"position", "rotation"})
                if (const FieldReader* v = m.Member(key); v && !Numbers(*v, 3))
                    Fail(*v, "expected [x, y, z], three numbers");
            if (const FieldReader* c = m.Member("color")) Colour(*c);
            // A parent must stand earlier in the list, which rules out a mesh being its own parent
            // and any cycle. Mesh 2 may name 0 or 1; mesh 0 can name none.
            if (const FieldReader* parent = m.Member("parent"))
                if (!parent->IsInteger() || parent->AsNumber() < 0 ||
                    parent->AsNumber() >= static_cast<double>(i))
                    Fail(*parent, "expected the index of an earlier mesh (0.." +
                                      std::to_string(static_cast<long>(i) - 1) + ")");
        }
    }

    ContentError& err_;
};

}  // namespace

ContentError CheckSprites(const std::filesystem::path& root) {
    ContentError err;
    std::ifstream in(root / kFile, std::ios::binary);
    if (!in) return err;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error, at;
    // The readers used below refer into this document, so it has to stay alive until the last
    // check is done.
    const std::unique_ptr<JsonDocument> doc = JsonDocument::Parse(text.str(), error, at);
    if (!doc) {
        err.Add(kFile, at, error);
        return err;
    }
    const FieldReader& top = doc->root();
    // Without a "sprites" member the top value is itself taken as the collection, so {"star":
    // {...}} works like {"sprites": {"star": {...}}}.
    const FieldReader* list =
        top.IsObject() && top.Member("sprites") ? top.Member("sprites") : &top;
    Checker check(err);
    if (list->IsObject()) {
        // The names come from the object itself, so Member finds each of them.
        for (const std::string& name : list->MemberNames()) check.Recipe(*list->Member(name));
    } else if (list->IsArray()) {
        for (size_t i = 0; i < list->Size(); ++i) {
            const FieldReader& r = list->At(i);
            // In the list layout no key names the recipe, so it must carry its own name. An entry
            // without one, or one that is no object, gets only that report and its other members
            // are not checked.
            const FieldReader* name = r.IsObject() ? r.Member("name") : nullptr;
            if (!name || !name->IsString())
                err.Add(kFile, JsonDocument::PointerOf(r), "a recipe in a list needs a \"name\"");
            else
                check.Recipe(r);
        }
    } else {
        err.Add(kFile, JsonDocument::PointerOf(*list),
                "expected {\"sprites\": {name: recipe, ...}}");
    }
    return err;
}

}  // namespace scenes
