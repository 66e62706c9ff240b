/*
 * Switches a scene object on when a collider with the wanted tag enters and off when one leaves;
 * colliders inside are not counted, so the latest event decides.
 */
#include "platform/TriggerActivator.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Tarsel {

void TriggerActivator::Apply(engine::Collider& other, bool active) {
    if (enabled() && activeObject && other.gameObject().CompareTag(activatorTag)) {
        activeObject->SetActive(active);
    }
}

void TriggerActivator::OnTriggerEnter(engine::Collider& other) {
    Apply(other, true);
}

void TriggerActivator::OnTriggerExit(engine::Collider& other) {
    Apply(other, false);
}

}  // namespace Tarsel
