#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// A number field with plus and minus buttons that repeat, faster and faster, while held. Serves
// the tuning panels, which read and set a float.
class NumberInput : public engine::Component {
public:
    bool getValueFromPrefs = false;
    std::string playerPref;
    engine::Ref<engine::RichText> richValue;
    engine::Ref<engine::Text> txtValue;
    bool triggerDefault = true;
    float _default = 0.0f;
    bool _sameDefaultInEditor = true;
    bool updateOnStart = true;
    float _defaultInEditor = 0.0f;
    std::string format = "0.##";
    float firstDelay = 1.0f;
    float delay = 0.05f;
    float min = 0.0f;
    float max = 1.0f;
    float increment = 0.01f;
    float accelFactor = 1.0f;
    engine::Event<> OnValueChanged;
    bool inputPressed = false;
    float value = 0.0f;
    float speed = 0.0f;

    void Start() override;

    // Not clamped: the next step brings the value back between the bounds.
    void SetValue(float n, bool invoke, bool _internal = false);
    // Shows the value, raises the change when asked, and stores it when kept in the preferences.
    void UpdateValue(bool invoke);

    void addPressed();
    void addReleased() { inputPressed = false; }
    void subPressed();
    void subReleased() { inputPressed = false; }
    void _add();
    void _sub();

private:
    float Clamp(float v) const;
    void Step(float direction, bool first);
};

}  // namespace Tarsel
