/*
 * Flips the state on a left click or a submit, both through Click, which checks that the widget
 * takes input; SetIsOn makes no such check.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/EventData.h"

namespace engine {

Toggle::Toggle(const Toggle& other) : Selectable(other), isOn_(other.isOn_) {}

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) {
        return;
    }
    // Stored before the event, so listeners already read the new state.
    isOn_ = value;
    onValueChanged.Invoke(value);
}

void Toggle::Click() {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        Click();
    }
}

void Toggle::OnSubmit(BaseEventData& /*eventData*/) {
    Click();
}

}  // namespace engine
