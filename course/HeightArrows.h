#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The slope arrows over a green: a staggered grid of arrows pointing downhill wherever the green
// tilts, coloured by how steep it is. Its object is named "HeightArrows" and is treated as a
// 10 x 10 plane scaled by its transform.
class HeightArrows : public engine::Component {
public:
    static constexpr const char* kObjectName = "HeightArrows";

    // One arrow; its first child carries a QuadConform and a mesh renderer.
    engine::Ref<engine::SceneObject> arrowPrefab;
    float separation = 2.3f;
    // Slope as 1 - cos(tilt): none below minSlope, the gradient's end at maxSlope.
    float minSlope = 0.003f;
    float maxSlope = 0.03f;
    float scaleFactor = 0.3f;
    int grassMask = 0;
    int terrainMask = 0;
    engine::Gradient gradient;
    bool generateAtStart = true;

    // Lays out the arrows of the green below; the arrows of an earlier layout are removed, so a
    // regenerated green never keeps the old green's arrows.
    void GenerateArrows();
    // Shown only while the "arrowToggle" preference (on when never written) is 1.
    void Show();
    void Hide();
    // The gradient position of a surface whose normal has this dot product with up.
    float CalcIntensity(float dot) const;
    const std::vector<engine::Ref<engine::SceneObject>>& arrows() const { return arrows_; }

    void Start() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> arrows_;
};

}  // namespace Tarsel
