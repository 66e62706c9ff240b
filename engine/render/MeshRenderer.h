#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws its object's mesh, one material per sub-mesh. Headless: the materials' state is what the
// game reads.
class MeshRenderer : public Renderer {
public:
    // The first material; null without one.
    std::shared_ptr<Material> sharedMaterial() const {
        const auto list = materials();
        return list.empty() ? nullptr : list.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        SetMaterials({std::move(material)});
    }
    std::vector<std::shared_ptr<Material>> sharedMaterials() const { return materials(); }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        SetMaterials(std::move(materials));
    }
};

}  // namespace engine
