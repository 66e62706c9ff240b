#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace Tarsel {

// A value control of the set-up and settings screens. Every control exchanges its value as a
// text, whatever it shows, so the set-up menus read and write them all alike.
class UIControlBase : public engine::Component {
public:
    std::string defaultValue;
    bool interactable = true;
    engine::Color color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color disabledColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    engine::Event<> OnValueChanged;
    bool valueSet = false;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) {
        interactable = value;
        OnInteractableUpdated();
    }
    // Takes effect the next time the control is enabled (or when the caller sets a value).
    void SetDefaultValue(const std::string& value) {
        defaultValue = value;
        valueSet = false;
    }

    virtual std::string GetString() const = 0;
    virtual int GetInt() const = 0;
    virtual float GetFloat() const = 0;
    virtual bool GetBool() const = 0;
    virtual void SetValue(const std::string& value, bool invoke) = 0;
    virtual void SetMainColor(const engine::Color& mainColor) = 0;
    virtual void OnInteractableUpdated() = 0;

    // Writes `value` when `updateUI` (silently) and marks the control as changed by the player
    // (`changed`) or as set (`fixed`).
    void ShowValue(const std::string& value, bool updateUI, bool highlight,
                   const engine::Color& changed, const engine::Color& fixed) {
        if (updateUI) {
            SetValue(value, false);
        }
        SetMainColor(highlight ? changed : fixed);
    }

    // Colours first, then the default while no value has been set, silently.
    void OnEnable() override {
        OnInteractableUpdated();
        if (!valueSet) {
            SetValue(defaultValue, false);
        }
    }
};

}  // namespace Tarsel
