#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// A +/- control over a value read and written through a getter and a setter. Held, it repeats
// after a second and then every 0.05 s, each step larger than the last.
class DebugFloat : public engine::Component {
public:
    static constexpr float kFirstRepeat = 1.0f;
    static constexpr float kRepeat = 0.05f;

    std::function<float()> getter;
    // Answers whether the value was taken.
    std::function<bool(float)> setter;
    engine::Ref<engine::Text> txtValue;
    float increment = 1.0f;
    float incrementSpeed = 1.1f;
    std::string format = "0";

    void initialize(float value);

    // Bound to the buttons' press and release.
    void PlusPressed() { Press(1.0f); }
    void MinusPressed() { Press(-1.0f); }
    void Released();

    void Update() override;

private:
    void Press(float sign);
    void Change(float step);

    float sign_ = 0.0f;
    float held_ = 0.0f;
    float nextRepeat_ = 0.0f;
    float step_ = 0.0f;
    bool repeated_ = false;
};

}  // namespace Tarsel
