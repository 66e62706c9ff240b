#pragma once

#include <memory>
#include <vector>

#include "platform/IVRBoundary.h"

namespace Tarsel {

// The facade of the play area over the implementation installed at start-up. Before one is
// installed there is no boundary: every point is inside.
class VRBoundary {
public:
    static void SetImpl(std::unique_ptr<IVRBoundary> impl);
    static IVRBoundary* impl();

    static std::vector<engine::Vector3> GetGeometry(BoundaryType boundaryType);
    static bool GetConfigured();
    static void ShowCenter(bool show);
    static void CreateMesh();
    static bool TestPoint(const engine::Vector3& point);
};

// The headset's play area, through the boundary object of the rig.
class VRBoundaryOculus : public IVRBoundary {
public:
    std::vector<engine::Vector3> GetGeometry(BoundaryType boundaryType) override;
    bool GetConfigured() override { return false; }
    void ShowCenter(bool show) override;
    void CreateMesh() override {}
    bool TestPoint(const engine::Vector3& point) override;
};

}  // namespace Tarsel
