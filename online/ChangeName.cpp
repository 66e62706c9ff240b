/*
 * Names the object after its network view's owner actor at start; without a view the name stays.
 */
#include "online/ChangeName.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/net/realtime/NetworkView.h"

namespace Tarsel {

void ChangeName::Start() {
    if (const auto* view = GetComponent<engine::NetworkView>()) {
        gameObject().SetName("ActorNumber " + std::to_string(view->ownerActor));
    }
}

}  // namespace Tarsel
