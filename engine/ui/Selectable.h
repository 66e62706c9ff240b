#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Texture;

// The pictures a widget swaps to in its states (state only: the renderer draws them).
struct SpriteState {
    std::shared_ptr<Texture> highlightedSprite;
    std::shared_ptr<Texture> pressedSprite;
    std::shared_ptr<Texture> selectedSprite;
    std::shared_ptr<Texture> disabledSprite;
};

// Base of the interface widgets that the player can press. `interactable` only gates the
// player's input; code may still change a widget that is not interactable. A press of the left
// button selects the widget.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& other)
        : Component(other), spriteState(other.spriteState), interactable_(other.interactable_) {}

    SpriteState spriteState;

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
