/*
 * Gives access to the first entry of the material list, creating it on demand.
 */
#include "engine/render/Renderer.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
    } else if (!materials_.front()) {
        // Replaced in place, so the materials of the other sub-meshes keep their positions.
        materials_.front() = std::make_shared<Material>();
    }
    return materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

}  // namespace engine
