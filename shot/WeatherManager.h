#pragma once

#include "core/SingletonComponent.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

class WeatherManager : public SingletonComponent<WeatherManager> {
public:
    // Direction of north in the course scene, degrees about the vertical.
    float northAngle = 0.0f;

    // The horizontal right vector turned by north plus `direction` degrees, times `speed`.
    void SetWindVelocity(float speed, float direction);

    engine::Vector3 windVelocity;
};

}  // namespace Tarsel
