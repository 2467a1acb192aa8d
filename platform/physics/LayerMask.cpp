/*
 * Keeps one table of 32 layer names and answers name, number and mask lookups from it, with an
 * empty string marking a free slot.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace engine {
namespace {

// Built on first use, so a call made during static initialisation already finds it filled.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "StoreObjectIconNoCollision";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& n = Names();
    // Empty slots are skipped, or an empty name would match the first free one.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

int LayerMask::AddLayer(std::string_view name) {
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& n = Names();
    // Layers below 8 are not handed out even when free; from the initial table the first new name
    // gets 9.
    for (int i = 8; i < 32; ++i) {
        if (n[i].empty()) {
            n[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::string(name);
}

}  // namespace engine
