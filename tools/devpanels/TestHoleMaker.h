#pragma once

#include <cstdint>

#include "course/HoleMaker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tarsel {

// Developer panel of a test scene: on-screen buttons that run the cup cutter's operations on the
// scene's green, all with one cutter.
class TestHoleMaker : public engine::Component {
public:
    engine::Ref<engine::Transform> p1;
    engine::Ref<engine::Transform> p2;
    engine::Ref<engine::Transform> brushMake;
    engine::Ref<engine::Transform> brushPlug;
    float radius = 0.06f;
    float depth = 0.15f;
    std::int32_t numVertices = 12;
    int layerMask = -1;
    engine::Ref<engine::SceneObject> testMesh;
    std::int32_t testTriangleId = 0;
    HoleMaker holeMaker;

    // The panel is drawn every frame.
    void Update() override;
};

}  // namespace Tarsel
