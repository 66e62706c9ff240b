#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Base of the components that draw their object: its enabled flag says whether it is drawn, and
// it holds the list of materials of its sub-meshes. Nothing is drawn in this build; the game
// reads and writes the state.
class Renderer : public Component {
public:
    // The first material, made when none is set yet.
    const std::shared_ptr<Material>& material();
    void SetMaterial(std::shared_ptr<Material> material);
    // The whole list, as the game reads it, changes it and writes it back.
    std::vector<std::shared_ptr<Material>> materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
        materials_ = std::move(materials);
    }

private:
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
