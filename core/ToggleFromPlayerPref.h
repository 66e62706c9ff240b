#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace Tarsel {

// Mirrors an on/off toggle in an integer preference: 1 is on, anything else is off.
class ToggleFromPlayerPref : public engine::Component {
public:
    // Set with the scene; the scene also binds OnToggle to the toggle's change event.
    engine::Ref<engine::Toggle> _toggle;
    std::string _playerPref;

    void OnCreate() override;
    void OnToggle(bool b);
};

}  // namespace Tarsel
