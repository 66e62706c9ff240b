/*
 * Steps a value through its getter and setter while a button is held. Press makes the first change
 * at once and arms the timer, Update adds the repeats, and Released stops them by clearing the
 * sign.
 */
#include "shot/tuning/DebugFloat.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace Tarsel {

void DebugFloat::initialize(float value) {
    if (txtValue) {
        txtValue->SetText(engine::FormatInvariant("{0:" + format + "}", value));
    }
}

void DebugFloat::Press(float sign) {
    sign_ = sign;
    held_ = 0.0f;
    nextRepeat_ = kFirstRepeat;
    step_ = increment;
    repeated_ = false;
    Change(step_);
}

void DebugFloat::Released() {
    sign_ = 0.0f;
}

void DebugFloat::Change(float step) {
    if (!getter || !setter) {
        return;
    }
    const float value = getter() + sign_ * step;
    // A refused value leaves the text alone; an accepted one is read back, so any adjustment by
    // the setter shows.
    if (setter(value)) {
        initialize(getter());
    }
}

void DebugFloat::Update() {
    if (sign_ == 0.0f) {
        return;
    }
    held_ += engine::Time::unscaledDeltaTime();
    // The first repeat takes the plain increment; each later one grows by incrementSpeed.
    while (sign_ != 0.0f && held_ + 1e-4f >= nextRepeat_) {
        if (repeated_) {
            step_ *= incrementSpeed;
        }
        repeated_ = true;
        Change(step_);
        nextRepeat_ += kRepeat;
    }
}

}  // namespace Tarsel
