#include "shot/WeatherManager.h"

#include "engine/math/Quaternion.h"

namespace Tarsel {

void WeatherManager::SetWindVelocity(float speed, float direction) {
    windVelocity = engine::Quaternion::Euler(0.0f, northAngle + direction, 0.0f) *
                   engine::Vector3::right() * speed;
}

}  // namespace Tarsel
