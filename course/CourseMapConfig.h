#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace Tarsel {

// The course-map calibration of a course scene: how its world maps onto the map picture.
class CourseMapConfig : public engine::Component {
public:
    // Calibration aids only: where the tee and the hole lie on the picture and in the scene.
    engine::Vector2 teeImagePosition;
    engine::Vector2 holeImagePosition;
    engine::Ref<engine::Transform> teeReference;
    engine::Ref<engine::Transform> holeReference;
    // Map units per metre.
    float scale = 1.0f;
    // Map position of the world origin (x and y used).
    engine::Vector3 offset;
    float maxZoom = 3.5f;
    std::shared_ptr<engine::Texture> mapSprite;
};

}  // namespace Tarsel
