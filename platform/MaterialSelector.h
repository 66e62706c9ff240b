#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "platform/SelectorBase.h"

namespace Tarsel {

// One material of a set on the renderer of its own object: the main one (slot -1) or the one at
// `slot`; a slot past the renderer's materials changes nothing.
class MaterialSelector : public SelectorBase<std::shared_ptr<engine::Material>> {
public:
    int slot = -1;

protected:
    void OnSelect(const std::shared_ptr<engine::Material>& material) override {
        auto* renderer = GetComponent<engine::Renderer>();
        if (renderer == nullptr) {
            return;
        }
        if (slot == -1) {
            renderer->SetMaterial(material);
            return;
        }
        auto materials = renderer->materials();
        if (slot >= 0 && slot < static_cast<int>(materials.size())) {
            materials[static_cast<std::size_t>(slot)] = material;
            renderer->SetMaterials(std::move(materials));
        }
    }
};

}  // namespace Tarsel
