/*
 * Forwards entry and exit of colliders with the wanted tag to a listener; only the listener is
 * tested first, the data pointer is passed on unchecked.
 */
#include "platform/TriggerNotifier.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Tarsel {

void TriggerNotifier::OnTriggerEnter(engine::Collider& other) {
    if (listener && other.gameObject().CompareTag(activatorTag)) {
        listener->OnTriggerNotifierEnter(data.get(), other);
    }
}

void TriggerNotifier::OnTriggerExit(engine::Collider& other) {
    if (listener && other.gameObject().CompareTag(activatorTag)) {
        listener->OnTriggerNotifierExit(data.get(), other);
    }
}

}  // namespace Tarsel
