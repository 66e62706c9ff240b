#pragma once

#include "engine/core/Component.h"
#include "engine/physics/TriggerListener.h"

namespace Tarsel {

// Put on a water volume while checking a scene: names each ball that enters it in the log.
class WaterInteraction : public engine::Component, public engine::ITriggerListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarsel
