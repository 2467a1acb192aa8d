#pragma once
// Named shader inputs for a renderer: floats, colours and texture names. The renderer maps them
// onto its shader by name; nothing here knows a graphics API. Materials are shared assets held
// by shared_ptr: changing a shared material changes every renderer that uses it (see
// Renderer::material() for a per-renderer copy). A registry of the current engine holds them by
// name, and content writes a material field as that name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/math/Color.h"

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0;
    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, value);
    }
};
struct MaterialColor {
    std::string name;
    Color value;
    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, value);
    }
};
struct MaterialTexture {
    std::string name;
    std::string texture;  // name of the texture asset
    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, texture);
    }
};

class Material {
  public:
    std::string name;
    std::string shader = "Standard";

    Material() = default;
    explicit Material(std::string materialName, std::string shaderName = "Standard")
        : name(std::move(materialName)), shader(std::move(shaderName)) {}

    // Missing names read as 0, white and "".
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::string_view texture);
    const std::string& GetTexture(std::string_view property) const;
    // True when a value of any kind was set under that name.
    bool HasProperty(std::string_view property) const;
    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    const std::vector<MaterialFloat>& floats() const { return floats_; }
    const std::vector<MaterialColor>& colors() const { return colors_; }
    const std::vector<MaterialTexture>& textures() const { return textures_; }

    // ---- the registry of the current engine
    // Stores the material under its name, replacing an earlier one of that name.
    static std::shared_ptr<Material> Register(std::shared_ptr<Material> material);
    static std::shared_ptr<Material> Find(std::string_view materialName);

    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, shader);
        Field(v, "floats", floats_);
        Field(v, "colors", colors_);
        Field(v, "textures", textures_);
    }

  private:
    std::vector<MaterialFloat> floats_;
    std::vector<MaterialColor> colors_;
    std::vector<MaterialTexture> textures_;
};

// Material fields are written in content as a registered name, or null.
template <>
const FieldType& FieldTypeOf<std::shared_ptr<Material>>();

}  // namespace engine
