#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "platform/BoundaryType.h"

namespace Tarsel {

// The play area the user has drawn around himself.
class IVRBoundary {
public:
    virtual ~IVRBoundary() = default;
    virtual std::vector<engine::Vector3> GetGeometry(BoundaryType boundaryType) = 0;
    virtual bool GetConfigured() = 0;
    virtual void ShowCenter(bool show) = 0;
    virtual void CreateMesh() = 0;
    // Whether the point lies inside the play area (everything does without one).
    virtual bool TestPoint(const engine::Vector3& point) = 0;
};

}  // namespace Tarsel
