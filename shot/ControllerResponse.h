#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace Tarsel {

// Turns a release of an index trigger, while the controller points at no panel, into the
// game's main action: the ball setter's trigger press (setting the ball).
class ControllerResponse : public engine::Component {
public:
    void Update() override;
    // Again after the frame's routines and delayed calls: no button stays selected.
    void LateUpdate() override;
    // Outside practice, the shown action button of the shot-result view that the play panel
    // selects; none otherwise.
    engine::Button* GetActiveActionButton() const;
    // Does nothing: the ball is set by the ball setter's own trigger press.
    void SetTheBall() {}
};

}  // namespace Tarsel
