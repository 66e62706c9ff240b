/*
 * Holds the chosen index and the open state of a dropdown. Both setters clamp the index and
 * refresh the caption, but only SetValue raises onValueChanged. Clicks and submits go through Show
 * and Hide, which also switch the list object when there is one.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RichText.h"

namespace engine {

Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      options(other.options),
      captionText(other.captionText),
      list(other.list),
      value_(other.value_) {}

int Dropdown::Clamped(int value) const {
    // std::clamp needs a low bound no greater than the high one, and an empty list would give -1.
    // With three options, 7 becomes 2 and -1 becomes 0.
    if (options.empty()) {
        return 0;
    }
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int v = Clamped(value);
    if (v == value_) {
        // The option's text may have changed even though the index did not.
        RefreshShownValue();
        return;
    }
    // Stored before the event, so listeners that read value() see the new choice.
    value_ = v;
    RefreshShownValue();
    onValueChanged.Invoke(v);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamped(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (captionText) {
        captionText->SetText(options.empty() ? std::string()
                                             : options[static_cast<std::size_t>(value_)]);
    }
}

void Dropdown::Show() {
    if (!IsInteractable()) {
        return;
    }
    expanded_ = true;
    if (list) {
        list->SetActive(true);
    }
}

void Dropdown::Hide() {
    expanded_ = false;
    if (list) {
        list->SetActive(false);
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnSubmit(BaseEventData& /*eventData*/) {
    // Unlike a click, a submit never closes an open list.
    Show();
}

}  // namespace engine
