#pragma once
// Named layers 0..31 and bit masks over them. The names are project settings, shared by every
// engine in the process; content registers its own names with AddLayer.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = ~0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of every named layer listed; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names `name` on the first free user layer (from 8) unless it is already named. Returns the
    // layer, or -1 when all 32 are taken.
    static int AddLayer(std::string_view name);
    // Names (or renames) a given layer.
    static void SetLayerName(int layer, std::string_view name);
};

}  // namespace engine
