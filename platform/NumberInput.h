#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarsel {

// A number field of a panel: the value it holds, the text it shows, and the event raised when
// the value changes.
class NumberInput : public engine::Component {
public:
    NumberInput() = default;
    // A copy (Instantiate) starts without listeners: they were bound to the original's neighbours.
    NumberInput(const NumberInput& other)
        : engine::Component(other), value(other.value), shown(other.shown) {}

    float value = 0.0f;
    // What the field shows, as a whole number.
    std::string shown;
    engine::Event<NumberInput&> onValueChanged;

    // Sets the value; unless `internal`, shows it and, with `invoke`, raises the change.
    void SetValue(float n, bool invoke, bool internal) {
        value = n;
        if (internal) {
            return;
        }
        shown = std::to_string(static_cast<int>(n));
        if (invoke) {
            onValueChanged.Invoke(*this);
        }
    }
};

}  // namespace Tarsel
