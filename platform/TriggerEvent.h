#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/TriggerListener.h"

namespace Tarsel {

// Raises its event when a collider (with `triggerTag`, when one is set) enters the trigger
// volume of its object, at most once every 2 s.
class TriggerEvent : public engine::Component, public engine::ITriggerListener {
public:
    static constexpr float kRearmSeconds = 2.0f;

    engine::Event<> triggerEvent;
    std::string triggerTag;

    TriggerEvent() = default;
    // A copy starts without listeners: they were bound to the original's neighbours.
    TriggerEvent(const TriggerEvent& other) : Component(other), triggerTag(other.triggerTag) {}

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarsel
