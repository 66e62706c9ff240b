#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off widget, flipped by a click or a submit. Listeners hear only real changes of the
// state.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Toggle() = default;
    // A copy (Instantiate) keeps the state but starts without listeners: they were bound to the
    // original's neighbours.
    Toggle(const Toggle& other);

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    // What a press of the pointer does: flips the state, if the widget takes input.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    Event<bool> onValueChanged;

private:
    bool isOn_ = true;
};

}  // namespace engine
