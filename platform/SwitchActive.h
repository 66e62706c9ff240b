#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// Bound to a button: flips its object between shown and hidden.
class SwitchActive : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

    void Switch() {
        if (target) {
            target->SetActive(!target->activeSelf());
        }
    }
};

}  // namespace Tarsel
