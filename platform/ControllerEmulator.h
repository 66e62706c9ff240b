#pragma once

#include "engine/core/Component.h"
#include "engine/xr/Keyboard.h"

namespace Tarsel {

// Lets a developer steer a controller object: in the development editor the mouse turns it
// while `enableHotkey` is held (pitch and yaw, or pitch and roll with `rollModeHotkey` also
// held); on a device it follows the tracked controller.
class ControllerEmulator : public engine::Component {
public:
    engine::xr::KeyCode enableHotkey = engine::xr::KeyCode::Z;
    engine::xr::KeyCode rollModeHotkey = engine::xr::KeyCode::Mouse2;
    float speed = 1.0f;
    bool controlledByAnchor = false;

    void Start() override;
    void Update() override;
};

}  // namespace Tarsel
