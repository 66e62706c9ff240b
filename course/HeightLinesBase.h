#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class HeightArrows;
class ProceduralTerrain;

// Shows the green-reading aids while the player's eyes are low above the ground (crouching to
// read the green) and hides them when he stands up, unless they were switched on explicitly.
class HeightLinesBase : public engine::Component {
public:
    float lineActivationHeight = 1.3f;
    bool forceActive = false;
    bool showHeightLines = false;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Transform> eyeTransform;
    engine::Ref<HeightArrows> heightArrows;

    virtual void EnableLines(bool enable);
    virtual bool IsConfigured() const { return false; }
    // The explicit switch: while on, standing up does not hide the aids.
    void OnEnableLines(bool enable);

    void Start() override;
    void Update() override;

protected:
    // While the drone camera is selected the aids are left as they are.
    static bool DroneSelected();
};

// The prepared aids of a course green: index 0 the grid mesh, index 1 the contour lines.
class HeightLinesMesh : public HeightLinesBase {
public:
    std::vector<engine::Ref<engine::SceneObject>> meshes;

    void EnableLines(bool enable) override;
    bool IsConfigured() const override { return true; }
};

// The generated putting green's own contour lines.
class HeightLinesProcedural : public HeightLinesBase {
public:
    engine::Ref<ProceduralTerrain> terrain;

    void EnableLines(bool enable) override;
    bool IsConfigured() const override { return static_cast<bool>(terrain); }
};

}  // namespace Tarsel
