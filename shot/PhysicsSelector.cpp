/*
 * Select and SelectNone both hand a material to OnSelect, which puts it on this object's collider,
 * and then record the index. The lookups return null for an index outside the list, so GetSelected
 * gives null after SelectNone.
 */
#include "shot/PhysicsSelector.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"

namespace Tarsel {

void PhysicsSelector::Start() {
    if (defaultSelected >= 0) {
        Select(defaultSelected);
    }
}

PhysicsSelector::Material PhysicsSelector::Select(int index) {
    if (index >= 0 && index < static_cast<int>(objects.size())) {
        const Material& material = objects[static_cast<std::size_t>(index)];
        OnSelect(material);
        selected = index;
        return material;
    }
    engine::Log::Warning("ObjectSelector: Object index out of range: " + std::to_string(index));
    OnSelect(nullptr);
    selected = index;
    return nullptr;
}

void PhysicsSelector::SelectNone() {
    OnSelect(nullptr);
    selected = -1;
}

PhysicsSelector::Material PhysicsSelector::GetSelected() const {
    return GetByIndex(selected);
}

PhysicsSelector::Material PhysicsSelector::GetByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(objects.size())) {
        return nullptr;
    }
    return objects[static_cast<std::size_t>(index)];
}

void PhysicsSelector::OnSelect(const Material& material) {
    // A null material is passed on too, which is how a selection is cleared. Without a collider
    // nothing is applied, yet the callers still record the index.
    if (engine::Collider* collider = GetComponent<engine::Collider>()) {
        collider->SetSharedMaterial(material);
    }
}

}  // namespace Tarsel
