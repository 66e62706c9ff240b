#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object's mesh with a material. Headless: the material's state is what the game reads.
class MeshRenderer : public Component {
public:
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
