#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Base of the interface widgets that the player can press. `interactable` only gates the
// player's input; code may still change a widget that is not interactable. A press of the left
// button selects the widget.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& other) : Component(other), interactable_(other.interactable_) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Whether a press of the pointer reaches this widget now.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    bool isSelected() const { return selected_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

private:
    bool interactable_ = true;
    bool selected_ = false;
};

}  // namespace engine
