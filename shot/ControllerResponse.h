#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Turns a release of an index trigger, while the controller points at no panel, into the
// game's main action: the ball setter's trigger press (setting the ball).
class ControllerResponse : public engine::Component {
public:
    void Update() override;
    // Does nothing: the ball is set by the ball setter's own trigger press.
    void SetTheBall() {}
};

}  // namespace Tarsel
