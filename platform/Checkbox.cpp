/*
 * Clicks and text values both end in Check, which stores the state, swaps the sprite and raises
 * the event only on a real change.
 */
#include "platform/Checkbox.h"

#include <stdexcept>

namespace Tarsel {

void Checkbox::OnClicked() {
    if (interactable) {
        Check(!value, true);
    }
}

void Checkbox::Check(bool newValue, bool invoke) {
    const bool old = value;
    // Set even when the new value equals the old one.
    valueSet = true;
    value = newValue;
    if (imgCheck) {
        imgCheck->SetSprite(value ? sprChecked : sprUnckecked);
    }
    if (old != value && invoke) {
        OnValueChanged.Invoke();
    }
}

float Checkbox::GetFloat() const {
    throw std::logic_error("Checkbox.GetFloat is not implemented");
}

void Checkbox::SetMainColor(const engine::Color& mainColor) {
    if (label) {
        label->SetColor(mainColor);
    }
}

void Checkbox::OnInteractableUpdated() {
    // Label and check image share one tint, picked by interactability.
    const engine::Color& shown = interactable ? color : disabledColor;
    if (label) {
        label->SetColor(shown);
    }
    if (imgCheck) {
        imgCheck->SetColor(shown);
    }
}

}  // namespace Tarsel
