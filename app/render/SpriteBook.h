#pragma once
// Pictures for sprite names. content/sprites.json gives a small recipe per sprite; the pixels are
// painted here, so the game ships no image files. A name without a recipe gets a rounded
// rectangle in a colour taken from the name, with the name's initial on it.
//
// sprites.json: {"sprites": {"icons/TigerLegs": {"shape": "circle", "colors": ["#F7A440",
// "#C8601A"], "outline": "#5A2A0A", "letter": "T", "letterColor": "#FFFFFF"}, ...}}.
// The "sprites" wrapper is optional, and a list of recipes each with a "name" works too.
// Shapes: rect, roundRect, pill, circle, ring, diamond, star, heart, triangle, ribbon, wheel,
// icon (a round badge with the name's initial), animal and silhouette (with "kind": Head, Body,
// Legs, Arms, Wing, Tail or Fin, and "detail" for the markings); any other reads as roundRect.
// "model" is a small 3D model ("meshes": primitive, size, position, rotation in degrees, color,
// and "parent": the index of an earlier mesh whose frame it sits in; "view": [yaw, pitch] of the
// camera from in front of the model) that the GL renderer draws into the picture; painted here it
// is its animal outline, so a model icon always has a picture.
// `fill` (or `colors`, a top-to-bottom gradient) gives the colour; one colour gets a soft
// gradient of its own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshFilter.h"

namespace app {

enum class SpriteShape {
    Rect,
    Rounded,
    Pill,
    Circle,
    Ring,
    Diamond,
    Star,
    Heart,
    Triangle,
    Ribbon,
    Wheel,
    Animal,      // an animal part's icon: its outline by `kind`, markings in `detail`
    Silhouette,  // the same outline in one flat colour
};
enum class PartKind { None, Head, Body, Legs, Arms, Wing, Tail, Fin };

struct ModelMesh {
    engine::PrimitiveType primitive = engine::PrimitiveType::Box;
    engine::Vector3 size{1, 1, 1};
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 rotation{0, 0, 0};  // Euler degrees
    engine::Color color = engine::Color::white();
    int parent = -1;  // an earlier mesh whose frame this one sits in
};

struct SpriteRecipe {
    SpriteShape shape = SpriteShape::Rounded;
    engine::Color top = engine::Color::white();
    engine::Color bottom = engine::Color::white();
    engine::Color outline{0, 0, 0, 0};  // no outline when transparent
    engine::Color detail{0, 0, 0, 0};   // markings of animal parts, the wheel's second colour
    PartKind kind = PartKind::None;
    std::string letter;  // drawn over the picture in the UI font
    engine::Color letterColor = engine::Color::white();
    bool fromContent = false;
    std::vector<ModelMesh> model;  // a model icon's meshes; empty for flat pictures
    float viewYaw = 35, viewPitch = 22;

    // Rectangles keep their corners at a fixed size when stretched (nine-slice).
    bool sliced() const {
        return shape == SpriteShape::Rect || shape == SpriteShape::Rounded ||
               shape == SpriteShape::Pill;
    }
};

class SpriteBook {
  public:
    // Reads sprites.json; a missing file leaves the book empty (every sprite a fallback).
    // Returns an error text for a file that is there but unreadable, else "".
    std::string Load(const std::filesystem::path& file);
    void Add(const std::string& name, SpriteRecipe recipe) { recipes_[name] = std::move(recipe); }

    // The recipe of `name`, or the fallback made from the name.
    SpriteRecipe Recipe(const std::string& name) const;
    size_t size() const { return recipes_.size(); }
    // The names with a recipe, sorted.
    std::vector<std::string> Names() const;

    static SpriteRecipe Fallback(const std::string& name);
    // Paints `recipe` into a size x size RGBA8 image (premultiplied alpha, row 0 at the top).
    static std::vector<uint8_t> Paint(const SpriteRecipe& recipe, int size);
    // The fraction of the picture's side kept unstretched at each edge of a sliced sprite.
    static constexpr float kSliceBorder = 40.0f / 128.0f;

  private:
    std::unordered_map<std::string, SpriteRecipe> recipes_;
};

}  // namespace app
