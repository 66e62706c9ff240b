#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/VRButton.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Shows an object with controller buttons: held from press to release, or toggled at each
// release.
class ActivatorButton : public engine::Component {
public:
    engine::Ref<engine::SceneObject> activatingObject;
    bool holdToEnable = false;
    bool enableAtStart = false;
    std::vector<VRButton> buttons = {VRButton::PrimaryHandTrigger, VRButton::SecondaryHandTrigger};

    void SetActivatingObject(engine::SceneObject* obj) { activatingObject = obj; }

    void Start() override;
    void Update() override;
};

}  // namespace Tarsel
