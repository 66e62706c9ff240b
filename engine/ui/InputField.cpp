#include "engine/ui/InputField.h"

#include "engine/ui/EventData.h"
#include "engine/ui/RichText.h"

namespace engine {

InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent(other.textComponent),
      characterLimit(other.characterLimit),
      text_(other.text_) {}

std::string InputField::Limited(std::string text) const {
    if (characterLimit <= 0) {
        return text;
    }
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0u) != 0x80u) {  // first byte of a character
            if (characters == characterLimit) {
                text.resize(i);
                break;
            }
            ++characters;
        }
    }
    return text;
}

void InputField::SetText(std::string text) {
    std::string limited = Limited(std::move(text));
    if (limited == text_) {
        return;
    }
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
