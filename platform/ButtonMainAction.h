#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/VRButton.h"

namespace engine {
class Button;
}

namespace Tarsel {

// The index trigger clicks the button on this object (a panel's main action), unless the laser
// is on an interface panel: then the trigger is the laser's.
class ButtonMainAction : public engine::Component {
public:
    ButtonMainAction() = default;
    ButtonMainAction(const ButtonMainAction& other)
        : engine::Component(other), buttons(other.buttons) {}

    std::vector<VRButton> buttons = {VRButton::PrimaryIndexTrigger,
                                     VRButton::SecondaryIndexTrigger};

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Button> button_;
};

}  // namespace Tarsel
