/*
 * Turns a bot's cap a little each frame towards a direction that depends on the phase of the shot.
 * The event handlers go through Set, which stores the phase and enables the component, and Update
 * then eases from the present pose. During a swing Update also reads the active club movement's
 * time and force, so the head bends further as the stroke deepens.
 */
#include "online/BotCap.h"

#include <algorithm>
#include <cmath>

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "online/ClubMovement.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

BotCap::BotCap() = default;
BotCap::BotCap(const BotCap& other) = default;
BotCap::~BotCap() = default;

void BotCap::Set(CapState s) {
    state = s;
    SetEnabled(true);
}

ClubMovement* BotCap::Movement() const {
    if (!clubSelector) {
        return nullptr;
    }
    // The first active movement in child order wins. Null means no selector or no active club, and
    // Update then falls back to fixed swing values.
    for (ClubMovement* movement :
         clubSelector->gameObject().GetComponentsInChildren<ClubMovement>()) {
        if (movement->isActiveAndEnabled()) {
            return movement;
        }
    }
    return nullptr;
}

void BotCap::Update() {
    engine::Transform& self = transform();
    const engine::Transform* parent = self.parent();
    const Vector3 parentForward = parent != nullptr ? parent->forward() : Vector3::forward();
    const float dt = engine::Time::deltaTime();
    GolfManager* gm = GolfManager::instance();
    const bool hasBall = gm != nullptr && gm->ball;
    // Without a ball the cap aims along its parent's forward, so the later blends need no case of
    // their own.
    const Vector3 toBall =
        hasBall ? (gm->ball->transform().position() - self.position()).normalized() : parentForward;
    switch (state) {
        case CapState::Stand:
            self.SetForward(Vector3::Slerp(self.forward(), parentForward, lookSpeedStand * dt));
            break;
        case CapState::Prepare:
        case CapState::Swing: {
            float bend = neckBend;
            if (state == CapState::Swing) {
                const ClubMovement* movement = Movement();
                float t = movement != nullptr ? movement->currentTime : 0.5f;
                // A time that is not finite or lies outside 0 to 1 would spoil the blend, so it
                // counts as the middle of the swing.
                if (!std::isfinite(t) || t < 0.0f || t > 1.0f) {
                    t = 0.5f;
                }
                // With neckBend 0.5, force 0.8 and t 0.25, a is 0.75 and bend is 0.5 + 0.8 * 0.75
                // * 0.5 = 0.8; in the backswing a is 0.25 and bend 0.6.
                float a = t + 0.5f;
                if (movement != nullptr && movement->backSwing) {
                    a = 0.5f - t;
                } else if (movement != nullptr && !movement->IsSwinging()) {
                    a = 1.0f;
                }
                const float force = movement != nullptr ? movement->currentForceFactor : 1.0f;
                bend = neckBend + engine::Mathf::Clamp01(force) * engine::Mathf::Clamp01(a) *
                                      (1.0f - neckBend);
            }
            const Vector3 wanted = Vector3::Slerp(parentForward, toBall, bend);
            // A zero vector gives no direction to look along, so the cap then keeps its rotation.
            if (wanted.sqrMagnitude() > 0.0f) {
                self.SetRotation(Quaternion::Slerp(
                    self.rotation(), Quaternion::LookRotation(wanted), lookSpeedSwing * dt));
            }
            break;
        }
        case CapState::Hit:
            self.SetForward(Vector3::Slerp(self.forward(), toBall, lookSpeedAfterShot * dt));
            break;
    }
}

}  // namespace Tarsel
