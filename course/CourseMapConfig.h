#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Tarsel {

// The course-map settings of a course scene.
class CourseMapConfig : public engine::Component {
public:
    float scale = 1.0f;
    engine::Vector2 offset;
    float maxZoom = 1.0f;
};

}  // namespace Tarsel
