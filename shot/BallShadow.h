#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Transform;
}

namespace Tarsel {

class BallState;

// The ball's contact shadow: a sprite on the ground under a ball that touches it, lighter on the
// tee; hidden while the ball flies.
class BallShadow : public engine::Component {
public:
    float distToGround = 1.0f;
    engine::Vector3 offset;
    int layerMask = -1;
    // Found on its own object when not set.
    engine::Ref<engine::SpriteRenderer> shadowSprite;
    engine::Ref<engine::Transform> ball;
    engine::Ref<BallState> ballState;
    // The ground normal of the last placing.
    engine::Vector3 normal = engine::Vector3::up();

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::SpriteRenderer* Sprite();
};

}  // namespace Tarsel
