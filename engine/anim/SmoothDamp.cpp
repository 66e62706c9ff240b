/*
 * Moves a number or a vector one frame closer to a target, as a damped spring would. Nothing is
 * stored here, so the caller must pass the same velocity variable back on each call. Both
 * overloads take the same steps, but the vector one limits the distance and tests for overshoot
 * along the whole vector instead of per axis.
 */
#include "engine/anim/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {
constexpr float kMinSmoothTime = 0.0001f;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame is; x = 1 gives 1 /
    // 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Limits speed by pulling the goal nearer: a maximum speed of 10 with a smoothing time of 0.5
    // chases a point at most 5 units away.
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Never past the target: the spring comes to rest on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = change.magnitude();
    if (length > maxChange && length > 0.0f) {
        change = change * (maxChange / length);
    }
    const Vector3 goal = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = goal + (change + temp) * decay;
    if (Vector3::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3::zero();
    }
    return output;
}

}  // namespace engine::anim
