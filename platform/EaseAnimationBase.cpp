/*
 * Drives one-shot animations by advancing a progress value each frame at an eased rate. Play
 * resets the progress and lets the subclass record its start pose; Update then has the subclass
 * draw the pose before stepping on. Once the progress has reached 1, the next frame sets the final
 * pose, disables the component and runs the finish action.
 */
#include "platform/EaseAnimationBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarsel {

// A quarter sine: with m = 0.25, t = 0.125 gives sin(pi/4), about 0.71, and from t = 0.25 on the
// rate is 1.
const EaseAnimationBase::EaseFunction EaseAnimationBase::_inFunction = [](float t, float m) {
    return t < m ? std::sin(t * std::numbers::pi_v<float> / (2.0f * m)) : 1.0f;
};

const EaseAnimationBase::EaseFunction EaseAnimationBase::_outFunction = [](float t, float m) {
    return t > 1.0f - m ? std::cos((t - 1.0f + m) * std::numbers::pi_v<float> / (2.0f * m)) : 1.0f;
};

void EaseAnimationBase::Play() {
    t = 0.0f;
    SetEnabled(true);
    playing = true;
    OnPlay();
}

void EaseAnimationBase::Update() {
    if (!playing) {
        SetEnabled(false);
        return;
    }
    if (t >= 1.0f) {
        OnStop();
        SetEnabled(false);
        playing = false;
        if (onFinish) {
            // The action runs as a copy, so it may replace onFinish, and after playing is cleared,
            // so it may call Play.
            auto finish = onFinish;
            finish();
        }
        return;
    }
    OnUpdateAnimation();
    const EaseFunction& ease = t < 0.5f ? inFunction : outFunction;
    const float factor = ease ? ease(t, maxEaseT) : 1.0f;
    // The sine is 0 at t = 0, so without the floor the progress would never leave its start.
    t += std::max(minInc, factor) * speed * engine::Time::deltaTime();
}

void TransformAnimation::OnPlay() {
    startPosition = transform().position();
    startRotation = transform().rotation();
}

void TransformAnimation::OnUpdateAnimation() {
    const float k = std::clamp(t, 0.0f, 1.0f);
    transform().SetPositionAndRotation(engine::Vector3::Lerp(startPosition, endPosition, k),
                                       engine::Quaternion::Slerp(startRotation, endRotation, k));
}

void TransformAnimation::OnStop() {
    transform().SetPositionAndRotation(endPosition, endRotation);
}

void RotateAroundAnimation::OnPlay() {
    startPosition = transform().position();
    startRotation = transform().rotation();
}

void RotateAroundAnimation::TurnBy(float degrees) {
    // RotateAround works on the current pose, so each frame returns to the recorded one first;
    // otherwise the angles would add up.
    transform().SetPositionAndRotation(startPosition, startRotation);
    transform().RotateAround(point, axis, degrees);
}

void RotateAroundAnimation::OnUpdateAnimation() {
    TurnBy(angle * std::clamp(t, 0.0f, 1.0f));
}

void RotateAroundAnimation::OnStop() {
    TurnBy(angle);
    SetEnabled(false);
    playing = false;
}

}  // namespace Tarsel
