#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "platform/VRCursor.h"

namespace engine {
class LineRenderer;
}

namespace Tarsel {

// The laser drawn as a two-point line from the controller: to the hit point while something is
// hit, else rayLength metres along the ray.
class CursorLaser : public VRCursor {
public:
    float rayLength = 20.0f;
    engine::Color colorBlue = engine::Color(0.0f, 0.5f, 1.0f, 1.0f);
    engine::Color colorRed = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    bool isHit = false;
    engine::Ref<engine::Transform> ray;
    engine::Ref<engine::LineRenderer> rayRenderer;

    void Start() override;
    void Update() override;

    void SetCursorRay(engine::Transform& ray) override;
    void SetCursorStartDest(const engine::Vector3& start, const engine::Vector3& dest,
                            const engine::Vector3& normal) override;
    void SetColorRed();
    void SetColorBlue();

private:
    engine::LineRenderer* Line();
};

}  // namespace Tarsel
