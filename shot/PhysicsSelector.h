#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class PhysicMaterial;
}

namespace Tarsel {

// A one-of-N selector over physic materials: selecting one gives the collider of its own object
// that material (a course's terrain, switched with the flight model).
class PhysicsSelector : public engine::Component {
public:
    using Material = std::shared_ptr<engine::PhysicMaterial>;

    std::vector<Material> objects;
    // Selected when the component starts; -1 selects nothing.
    int defaultSelected = -1;

    void Start() override;
    // The material at index, now on the collider; out of range: a warning, no material, and the
    // index is still remembered.
    Material Select(int index);
    void SelectNone();
    Material GetSelected() const;
    int GetSelectedIndex() const { return selected; }
    Material GetByIndex(int index) const;

    int selected = 0;

private:
    void OnSelect(const Material& material);
};

}  // namespace Tarsel
