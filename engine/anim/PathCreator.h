#pragma once

#include "engine/core/Component.h"
#include "engine/math/BezierPath.h"

namespace engine::anim {

// Holds a Bezier path in its object's space, for whatever follows or draws it.
class PathCreator : public Component {
public:
    BezierPath bezierPath;
};

}  // namespace engine::anim
