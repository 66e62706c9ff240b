#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Tarsel {

class CourseMapConfig;
class CourseMapScaler;

// The map of the hole on the play panel.
class CourseMap : public engine::Component {
public:
    engine::Ref<CourseMapScaler> scaler;

    // Prepares the map for a game: markers hidden until the balls are placed.
    void Initialize();
    // Takes the scale, offset and zoom of a course scene's map settings.
    void SetConfig(const CourseMapConfig& cfg);

    float scale = 1.0f;
    engine::Vector2 offset;
    float maxZoom = 1.0f;
    bool initialized = false;
};

}  // namespace Tarsel
