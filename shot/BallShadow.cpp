/*
 * Places the ball's shadow sprite late in each frame. Visibility is settled first, from the ball's
 * object and its ground contact; only a visible shadow then costs a ray down, whose hit gives the
 * position, tilt and opacity.
 */
#include "shot/BallShadow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "shot/BallState.h"

namespace Tarsel {

using engine::Vector3;

namespace {

// The tee peg's top sits above the ground: the shadow goes down to the grass.
constexpr float kTeeDrop = 0.0293f;

}  // namespace

engine::SpriteRenderer* BallShadow::Sprite() {
    if (!shadowSprite) {
        shadowSprite = GetComponent<engine::SpriteRenderer>();
    }
    return shadowSprite.get();
}

// Starts hidden, so the sprite is not seen at an old place before LateUpdate has decided.
void BallShadow::OnEnable() {
    if (engine::SpriteRenderer* sprite = Sprite()) {
        sprite->SetEnabled(false);
    }
}

void BallShadow::LateUpdate() {
    engine::SpriteRenderer* sprite = Sprite();
    if (sprite == nullptr) {
        return;
    }
    const bool visible = ball && ball->gameObject().activeInHierarchy() && ballState &&
                         ballState->IsTouchingGround();
    sprite->SetEnabled(visible);
    if (!visible) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ball->position(), Vector3::down(), hit, distToGround,
                                  layerMask)) {
        return;
    }
    // The tee is told apart by the name of its collider's object, so renaming that object would
    // lose the lighter tint and the drop.
    const bool tee = hit.collider != nullptr && hit.collider->gameObject().name() == "teeCollider";
    sprite->color = engine::Color(1.0f, 1.0f, 1.0f, tee ? 0.6f : 0.75f);
    normal = hit.normal;
    Vector3 at = hit.point + offset;
    if (tee) {
        at.y -= kTeeDrop;
    }
    transform().SetPosition(at);
    // The sprite's forward axis follows the ground normal, which lays it flat on a slope.
    transform().SetRotation(engine::Quaternion::LookRotation(normal, Vector3::up()));
}

}  // namespace Tarsel
