#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "platform/VRButton.h"

namespace Tarsel {

// A haptic pulse on the hand that holds the club: every fixed time step it sends the curves'
// frequency and amplitude at the pulse's time, scaled by `intensity`, until the amplitude curve's
// last key; then frequency and amplitude 0. The "vibrationOn" preference switches it off and
// "LeftHanded" picks the hand.
class Vibration : public engine::Component {
public:
    static constexpr const char* kVibrationOnKey = "vibrationOn";
    static constexpr const char* kLeftHandedKey = "LeftHanded";

    engine::AnimationCurve frequency;
    engine::AnimationCurve amplitude;
    bool playOnEnable = false;
    float intensity = 1.0f;
    float t = 0.0f;
    Controller rightController = Controller::RTouch;
    Controller leftController = Controller::LTouch;
    bool isLeftHanded = false;
    bool isVibrationEnabled = true;

    bool isPlaying() const { return isPlaying_; }

    // Starts the pulse again from its beginning (one pulse runs at a time).
    void Play();
    void Stop();

    void OnEnable() override;

private:
    void Step();
    Controller Hand() const { return isLeftHanded ? leftController : rightController; }

    bool isPlaying_ = false;
    std::int64_t elapsed_ = 0;
};

}  // namespace Tarsel
