#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Scales the course map so that its markers fit.
class CourseMapScaler : public engine::Component {
public:
    // Outside the main menu, starts scaling the map to the markers.
    void Zoom();

    bool zooming = false;
};

}  // namespace Tarsel
