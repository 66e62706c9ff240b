#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of the interface widgets that the player can press. `interactable` only gates the
// player's input; code may still change a widget that is not interactable.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Whether a press of the pointer reaches this widget now.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

private:
    bool interactable_ = true;
};

}  // namespace engine
