/*
 * Keeps a material's shader inputs in three lists searched by name, and the current engine's
 * materials in a map by name. Setters overwrite an entry or append one, and getters fall back to a
 * neutral value. Content refers to a material by string, which ReadMaterial resolves through Find,
 * so a material has to be registered before content naming it is read.
 */
#include "platform/render/Material.h"

#include <map>

#include "platform/core/Engine.h"

namespace engine {
namespace {

class MaterialRegistry final : public EngineService {
  public:
    // The transparent comparator lets Find search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<Material>, std::less<>> byName;
};

template <class Entry>
Entry* FindEntry(std::vector<Entry>& list, std::string_view name) {
    for (auto& e : list)
        if (e.name == name) return &e;
    return nullptr;
}
template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& list, std::string_view name) {
    for (const auto& e : list)
        if (e.name == name) return &e;
    return nullptr;
}
// Overwrites in place, so setting "_Color" twice leaves one entry with the second value. FindEntry
// returns the first match, so an appended duplicate would never be read.
template <class Entry, class Value>
void Put(std::vector<Entry>& list, std::string_view name, Value value) {
    if (Entry* e = FindEntry(list, name)) {
        e->value = std::move(value);
        return;
    }
    list.push_back({std::string(name), std::move(value)});
}

using MaterialPtr = std::shared_ptr<Material>;

// Copies the pointer, not the material: a cloned object shares its material with the source, and
// the clone map isn't needed.
void CopyMaterial(void* dst, const void* src, const CloneMap&) {
    *static_cast<MaterialPtr*>(dst) = *static_cast<const MaterialPtr*>(src);
}

void ReadMaterial(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    auto& slot = *static_cast<MaterialPtr*>(dst);
    if (in.IsNull()) {
        slot.reset();
        return;
    }
    // On either error the slot keeps the material it had; only an explicit null empties it.
    if (!in.IsString()) {
        ctx.Error(in, "expected the name of a material (string) or null");
        return;
    }
    const std::string name = in.AsString();
    MaterialPtr found = Material::Find(name);
    if (!found) {
        ctx.Error(in, "unknown material \"" + name + "\"");
        return;
    }
    slot = std::move(found);
}

}  // namespace

void Material::SetFloat(std::string_view property, float value) {
    Put(floats_, property, value);
}

float Material::GetFloat(std::string_view property) const {
    const MaterialFloat* e = FindEntry(floats_, property);
    return e ? e->value : 0.0f;
}

void Material::SetColor(std::string_view property, Color value) {
    Put(colors_, property, value);
}

Color Material::GetColor(std::string_view property) const {
    const MaterialColor* e = FindEntry(colors_, property);
    return e ? e->value : Color::white();
}

void Material::SetTexture(std::string_view property, std::string_view texture) {
    // Put writes a member called value, which MaterialTexture lacks, hence the separate code.
    if (MaterialTexture* e = FindEntry(textures_, property)) {
        e->texture = std::string(texture);
        return;
    }
    textures_.push_back({std::string(property), std::string(texture)});
}

const std::string& Material::GetTexture(std::string_view property) const {
    // Static because the result is a reference and must outlive the call. A reference to a found
    // entry lasts only until the texture list changes.
    static const std::string kNone;
    const MaterialTexture* e = FindEntry(textures_, property);
    return e ? e->texture : kNone;
}

bool Material::HasProperty(std::string_view property) const {
    return FindEntry(floats_, property) || FindEntry(colors_, property) ||
           FindEntry(textures_, property);
}

std::shared_ptr<Material> Material::Register(std::shared_ptr<Material> material) {
    if (!material) return nullptr;
    // The key is the name at this moment; renaming the material later doesn't move it in the map.
    Engine::Current().Service<MaterialRegistry>().byName[material->name] = material;
    return material;
}

std::shared_ptr<Material> Material::Find(std::string_view materialName) {
    auto& map = Engine::Current().Service<MaterialRegistry>().byName;
    auto it = map.find(materialName);
    return it == map.end() ? nullptr : it->second;
}

template <>
const FieldType& FieldTypeOf<std::shared_ptr<Material>>() {
    static const FieldType t{"Material", &CopyMaterial, &ReadMaterial};
    return t;
}

}  // namespace engine
