/*
 * Holds a float that buttons step between min and max, shows it and can keep it in the
 * preferences. A press calls Step, which changes the value, publishes it through UpdateValue and
 * schedules the next repeat. Releasing only clears inputPressed, and the pending repeat then ends
 * the chain.
 */
#include "platform/NumberInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Tarsel {

void NumberInput::Start() {
    if (!updateOnStart) {
        return;
    }
    const float start =
        engine::Application::isEditor() && !_sameDefaultInEditor ? _defaultInEditor : _default;
    value = start;
    if (getValueFromPrefs && world().prefs().HasKey(playerPref)) {
        // A value of another type reads as the NaN default; neither it nor an infinite value
        // would ever step back between the bounds.
        const float stored =
            world().prefs().GetFloat(playerPref, std::numeric_limits<float>::quiet_NaN());
        if (std::isfinite(stored)) {
            value = stored;
        } else {
            engine::Log::Warning("NumberInput: refused the stored value of " + playerPref);
        }
    }
    // With preferences in use this also writes the value back, so a missing or refused entry is
    // replaced by the default.
    UpdateValue(triggerDefault);
}

void NumberInput::SetValue(float n, bool invoke, bool _internal) {
    value = n;
    // An internal set changes the field alone: no label, event or storage.
    if (!_internal) {
        UpdateValue(invoke);
    }
}

void NumberInput::UpdateValue(bool invoke) {
    std::string shown = engine::ToString(value, format);
    if (richValue) {
        richValue->SetText(shown);
    } else if (txtValue) {
        txtValue->SetText(shown);
    }
    // Runs before the store, so a value changed by a listener is the one stored.
    if (invoke) {
        OnValueChanged.Invoke();
    }
    if (getValueFromPrefs) {
        world().prefs().SetFloat(playerPref, value);
    }
}

float NumberInput::Clamp(float v) const {
    if (v < min) {
        return min;
    }
    return v > max ? max : v;
}

void NumberInput::Step(float direction, bool first) {
    if (first) {
        speed = 0.0f;
        inputPressed = true;
        value = Clamp(value + direction * increment);
    } else {
        if (!inputPressed) {
            return;
        }
        // The extra speed grows per repeat up to 50 increments. With increment 0.01 and
        // accelFactor 1, the press adds 0.01 and the repeats 0.02, 0.03 and so on, up to 0.51.
        speed = std::min(speed + increment * accelFactor, 50.0f * increment);
        value = Clamp(value + direction * (increment + speed));
    }
    UpdateValue(true);
    // Both directions are cancelled, so a quick second press leaves only one repeat pending.
    CancelInvoke("_add");
    CancelInvoke("_sub");
    const bool add = direction > 0.0f;
    Invoke(add ? "_add" : "_sub", first ? firstDelay : delay,
           [this, add] { add ? _add() : _sub(); });
}

void NumberInput::addPressed() {
    Step(1.0f, true);
}

void NumberInput::subPressed() {
    Step(-1.0f, true);
}

void NumberInput::_add() {
    Step(1.0f, false);
}

void NumberInput::_sub() {
    Step(-1.0f, false);
}

}  // namespace Tarsel
