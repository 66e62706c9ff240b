#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/VRButton.h"

namespace Tarsel {

// Raises its events when one of its buttons comes up or goes down on the active controller; a
// release is told before a press of the same frame.
class ButtonEvent : public engine::Component {
public:
    ButtonEvent() = default;
    ButtonEvent(const ButtonEvent& other) : engine::Component(other), buttons(other.buttons) {}

    engine::Event<> onButtonUp;
    engine::Event<> onButtonDown;
    std::vector<VRButton> buttons = {VRButton::PrimaryHandTrigger, VRButton::SecondaryHandTrigger};

    void Update() override;
};

}  // namespace Tarsel
