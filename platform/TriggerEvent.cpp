#include "platform/TriggerEvent.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Tarsel {

void TriggerEvent::OnTriggerEnter(engine::Collider& other) {
    if (!triggerTag.empty() && !other.gameObject().CompareTag(triggerTag)) {
        return;
    }
    triggerEvent.Invoke();
    engine::Collider* own = GetComponent<engine::Collider>();
    if (own == nullptr) {
        return;
    }
    own->SetEnabled(false);
    // A delayed call, not a routine: it survives the object being switched off meanwhile, so
    // the volume is never left without its collider.
    engine::Ref<engine::Collider> collider(own);
    Invoke("_rearm", kRearmSeconds, [collider] {
        if (collider) {
            collider->SetEnabled(true);
        }
    });
}

}  // namespace Tarsel
