#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    // Always unit length (zero when constructed from a zero direction).
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(const Vector3& originValue, const Vector3& directionValue)
        : origin(originValue), direction(directionValue.normalized()) {}

    void SetDirection(const Vector3& value) { direction = value.normalized(); }
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
