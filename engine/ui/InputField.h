#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RichText;

// A line of text the player types. A click focuses it (the headset's keyboard opens); the text
// is kept to characterLimit characters (0: no limit) and shown in textComponent.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    InputField() = default;
    // A copy keeps the text but starts without listeners.
    InputField(const InputField& other);

    Ref<RichText> textComponent;
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    // Cut to the limit (whole UTF-8 characters); listeners hear real changes only.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: onEndEdit hears the text.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

private:
    std::string Limited(std::string text) const;

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
