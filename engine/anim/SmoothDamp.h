#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine::anim {

// A critically damped spring toward `target`: reaches it in about `smoothTime` seconds without
// overshooting. `velocity` is the filter's memory between calls; `maxSpeed` limits the step.
// A smoothing time below a small floor is treated as that floor, so 0 never divides by 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Mathf::Infinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);

}  // namespace engine::anim
