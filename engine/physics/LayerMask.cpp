/*
 * Maps between layer names and the indices 0 to 31 through one name table, in which layer 0 starts
 * as "Default", and combines named layers into bit masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct LayerNames {
    LayerNames() { names[0] = "Default"; }
    std::array<std::string, 32> names;
};

WorldLocal<LayerNames> gLayerNames;

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = gLayerNames.Get().names;
    for (int i = 0; i < 32; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) {
        return {};
    }
    return gLayerNames.Get().names[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Log::Error("A layer must be in the range 0 to 31 (naming '" + name + "')");
        return;
    }
    gLayerNames.Get().names[layer] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Layers 0 and 3 give 9. Unknown names add nothing, and the unsigned shift keeps layer
            // 31 valid.
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

}  // namespace engine
