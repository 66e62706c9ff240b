#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// Base of the laser cursors: where the laser leaves from and where it ends on a hit.
class VRCursor : public engine::Component {
public:
    virtual void SetCursorRay(engine::Transform& ray) = 0;
    virtual void SetCursorStartDest(const engine::Vector3& start, const engine::Vector3& dest,
                                    const engine::Vector3& normal) = 0;
};

}  // namespace Tarsel
