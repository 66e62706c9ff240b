#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Shows `activeObject` while a collider tagged `activatorTag` is inside its trigger volume.
class TriggerActivator : public engine::Component, public engine::ITriggerListener {
public:
    std::string activatorTag;
    engine::Ref<engine::SceneObject> activeObject;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Apply(engine::Collider& other, bool active);
};

}  // namespace Tarsel
