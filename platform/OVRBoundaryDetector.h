#pragma once

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The play area as a floor mesh with a collider, built from the headset runtime's outer
// boundary 0.2 m above the tracking floor and kept on the real play area; points are tested
// against it, and a marker shows the area's centre.
class OVRBoundaryDetector : public SingletonComponent<OVRBoundaryDetector> {
public:
    static constexpr float kFloorOffset = 0.2f;
    static constexpr float kTestHeight = 20.0f;

    engine::Ref<engine::SceneObject> center;
    int layerMask = -1;
    bool showPlane = false;
    bool meshCreated = false;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    void Initialize();
    void CreateMesh();
    bool TestPoint(const engine::Vector3& point) const;
    engine::Vector3 GetCenter() const;
    void ShowCenter(bool show);

private:
    static bool Configured();
};

}  // namespace Tarsel
