#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Puts one of its physic materials on its object's collider (a course scene's terrain).
class PhysicsSelector : public engine::Component {
public:
    void Select(int index) { selected = index; }

    int selected = -1;
};

}  // namespace Tarsel
