#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button.
class Button : public Selectable {
public:
    Button() = default;
    // A copy (Instantiate) starts without listeners: they were bound to the original's neighbours.
    Button(const Button& other) : Selectable(other) {}

    // What a press of the pointer does: raises onClick, if the button takes input.
    void Click();

    Event<> onClick;
};

}  // namespace engine
