#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RichText;
class SceneObject;

// A choice of one option from a list: a click opens the list (its `list` object shown), a second
// click closes it; the caption shows the chosen option's text.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Dropdown() = default;
    // A copy keeps the options and value but starts without listeners.
    Dropdown(const Dropdown& other);

    std::vector<std::string> options;
    Ref<RichText> captionText;
    Ref<SceneObject> list;

    int value() const { return value_; }
    // Clamped to the options; listeners hear real changes only.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    Event<int> onValueChanged;

private:
    int Clamped(int value) const;

    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
