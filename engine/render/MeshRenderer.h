#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object's mesh, one material per sub-mesh. Headless: the materials' state is what the
// game reads.
class MeshRenderer : public Component {
public:
    // The first material; null without one.
    std::shared_ptr<Material> sharedMaterial() const {
        return materials_.empty() ? nullptr : materials_.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        materials_.assign(1, std::move(material));
    }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        materials_ = std::move(materials);
    }

private:
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
