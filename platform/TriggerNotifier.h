#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"
#include "platform/ITriggerListener.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Tells its listener when a collider tagged `activatorTag` enters or leaves its trigger volume,
// passing `data` along. The owning manager sets the listener at run time.
class TriggerNotifier : public engine::Component, public engine::ITriggerListener {
public:
    engine::Ref<Tarsel::ITriggerListener> listener;
    std::string activatorTag;
    engine::Ref<engine::SceneObject> data;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Tarsel
