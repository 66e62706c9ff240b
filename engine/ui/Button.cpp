/*
 * Routes left clicks and submits through Click, so both respect IsInteractable; other pointer
 * buttons are ignored.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        Click();
    }
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
    Click();
}

}  // namespace engine
