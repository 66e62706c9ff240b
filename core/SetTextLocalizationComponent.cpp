/*
 * Reads the label's current text as a key, has LocalizationManager translate it, and writes the
 * result back to the same label through SetText and Show. Reading and writing both try the
 * rich-text label first, so they must keep the same order.
 */
#include "core/SetTextLocalizationComponent.h"

#include <utility>

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Tarsel {

void SetTextLocalizationComponent::OnEnable() {
    InitializeText();
}

void SetTextLocalizationComponent::InitializeText() {
    if (_logUpdate) {
        engine::Log::Warning("Updating " + gameObject().name());
    }
    // Leaves _textKey and _text as they were; GetText alone could not tell a missing label from an
    // empty one.
    if (!HasLabel()) {
        return;
    }
    // After an earlier pass this reads the translation already shown, so _textKey then holds that
    // instead of the original key.
    _textKey = GetText();
    SetText(Translate(_textKey));
}

std::string SetTextLocalizationComponent::GetText() const {
    if (const auto* rich = GetComponent<engine::RichText>()) {
        return rich->text();
    }
    if (const auto* plain = GetComponent<engine::Text>()) {
        return plain->text();
    }
    return {};
}

bool SetTextLocalizationComponent::HasLabel() const {
    return GetComponent<engine::RichText>() != nullptr || GetComponent<engine::Text>() != nullptr;
}

std::string SetTextLocalizationComponent::Translate(std::string_view baseText) const {
    return LocalizationManager::TranslateText(baseText, _logUpdate);
}

// _text is updated even when the object has no label to show it.
void SetTextLocalizationComponent::Show(std::string text) {
    _text = std::move(text);
    if (auto* rich = GetComponent<engine::RichText>()) {
        rich->SetText(_text);
    } else if (auto* plain = GetComponent<engine::Text>()) {
        plain->SetText(_text);
    }
}

}  // namespace Tarsel
