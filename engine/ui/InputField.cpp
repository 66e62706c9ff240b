/*
 * Holds the typed text and the focus of an input field. Text changes pass through Limited before
 * they are stored and shown; click, submit and deselect events start or end the edit.
 */
#include "engine/ui/InputField.h"
#include "engine/core/Utf8.h"

#include "engine/ui/EventData.h"
#include "engine/ui/RichText.h"

namespace engine {

// The copy starts unfocused, whatever the state of the original.
InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent(other.textComponent),
      characterLimit(other.characterLimit),
      text_(other.text_) {}

std::string InputField::Limited(std::string text) const {
    if (characterLimit <= 0) {
        return text;
    }
    // The limit counts characters, not bytes: with limit 3, "abcde" becomes "abc".
    text.resize(utf8::OffsetAfterCharacters(text, static_cast<std::size_t>(characterLimit)));
    return text;
}

void InputField::SetText(std::string text) {
    std::string limited = Limited(std::move(text));
    if (limited == text_) {
        return;
    }
    // Stored before listeners run, so one that sets the same text again returns early instead of
    // recursing.
    text_ = std::move(limited);
    if (textComponent) {
        textComponent->SetText(text_);
    }
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limited(std::move(text));
    if (textComponent) {
        textComponent->SetText(text_);
    }
}

void InputField::ActivateInputField() {
    if (IsInteractable()) {
        focused_ = true;
    }
}

void InputField::DeactivateInputField() {
    // Lets onEndEdit fire once per edit, though submit and a later deselect both come here.
    if (!focused_) {
        return;
    }
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        ActivateInputField();
    }
}

void InputField::OnSubmit(BaseEventData& /*eventData*/) {
    if (focused_) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

}  // namespace engine
