#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Format.h"

namespace Tarsel {

// Shows the translation of the text of the label on its object: the rich-text label when the
// object has one, else the plain label. The key is read from the label at every enabling, so a
// label that already shows its translation stays as it is and one that still shows its English
// key is translated.
class SetTextLocalizationComponent : public engine::Component {
public:
    // Configuration: log updates and keys without translation.
    bool _logUpdate = false;
    // The text last shown.
    std::string _text;
    // The key taken at the last enabling.
    std::string _textKey;
    // Configuration read by the text collector: the text to report in place of the label's,
    // for texts shown with arguments.
    std::string textWithArgs;

    void OnEnable() override;

    // Takes the label's text as key and shows its translation.
    void InitializeText();

    // Shows the translation of `baseText`, formatted with `args` when there are any ("{0}" is
    // the first).
    template <class... Args>
    void UpdateText(std::string_view baseText, const Args&... args) {
        SetText(Translate(baseText), args...);
    }

    // Shows `text`, formatted with `args` when there are any.
    template <class... Args>
    void SetText(std::string_view text, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            Show(std::string(text));
        } else {
            Show(engine::Format(text, args...));
        }
    }

    // The label's text; empty when the object has no label.
    std::string GetText() const;
    bool HasLabel() const;

private:
    std::string Translate(std::string_view baseText) const;
    void Show(std::string text);
};

}  // namespace Tarsel
