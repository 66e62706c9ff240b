#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click of the pointer's left button, or a submit while it is selected,
// raises onClick.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;
    // A copy (Instantiate) starts without listeners: they were bound to the original's neighbours.
    Button(const Button& other) : Selectable(other) {}

    // What a press of the pointer does: raises onClick, if the button takes input.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    Event<> onClick;
};

}  // namespace engine
