#include "platform/Vibration.h"

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/VRController.h"

namespace Tarsel {

namespace {

constexpr const char* kStepName = "_step";

}  // namespace

void Vibration::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void Vibration::Play() {
    t = 0.0f;
    elapsed_ = 0;
    isPlaying_ = true;
    engine::Prefs& prefs = world().prefs();
    isVibrationEnabled = prefs.GetInt(kVibrationOnKey, 1) == 1;
    isLeftHanded = prefs.GetInt(kLeftHandedKey, 0) == 1;
    // A second Play restarts the pulse: the chain already running would share `t` and shorten it.
    CancelInvoke(kStepName);
    Invoke(kStepName, engine::Time::fixedDeltaTime(), [this] { Step(); });
}

void Vibration::Step() {
    if (!isVibrationEnabled) {
        // Switched off: nothing is sent, and nothing plays.
        isPlaying_ = false;
        return;
    }
    const auto& keys = amplitude.keys();
    const float end = keys.empty() ? 0.0f : keys.back().time;
    if (t >= end) {
        Stop();
        return;
    }
    VRController::SetControllerVibration(frequency.Evaluate(t) * intensity,
                                         amplitude.Evaluate(t) * intensity, Hand());
    // Counted in whole nanoseconds: ten steps of 0.02 s reach a key at 0.2 s exactly.
    const float step = engine::Time::fixedDeltaTime();
    elapsed_ += engine::Time::ToNanos(step);
    t = static_cast<float>(engine::Time::ToSeconds(elapsed_));
    Invoke(kStepName, step, [this] { Step(); });
}

void Vibration::Stop() {
    CancelInvoke(kStepName);
    VRController::SetControllerVibration(0.0f, 0.0f, Hand());
    isPlaying_ = false;
}

}  // namespace Tarsel
