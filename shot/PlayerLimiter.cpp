/*
 * On each LateUpdate the rig's height is fitted to the terrain under the head, except on
 * mini-golf, and then a ray down from the head tells whether the player is over the play area.
 * Leaving it starts one fade-out, whose callback moves the rig, or the cart being driven, so that
 * the head comes over the nearest return point. Being inside again fades the view in. Initialize
 * has to run before the scene bounds can be hidden from the terrain ray.
 */
#include "shot/PlayerLimiter.h"

#include <cmath>

#include "course/Buggy.h"
#include "course/ColliderHelper.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "platform/FadeScreen.h"
#include "round/GolfManager.h"
#include "shot/PlayerTeleport.h"

namespace Tarsel {

using engine::Vector3;

engine::Transform& PlayerLimiter::Head() const {
    return headTracker ? *headTracker : transform();
}

engine::Transform& PlayerLimiter::Container() const {
    return container ? *container : transform();
}

void PlayerLimiter::Initialize() {
    // Cleared first so that a second call doesn't list the same bounds twice.
    ignoreRaycastObjects.clear();
    for (engine::SceneObject* bound : engine::SceneObject::FindGameObjectsWithTag("sceneBounds")) {
        ignoreRaycastObjects.emplace_back(bound);
    }
}

void PlayerLimiter::EnableHeight(bool enable) {
    engine::Transform& c = Container();
    const Vector3 local = c.localPosition();
    // The local height is zeroed on enabling and disabling alike, so no terrain offset is left
    // behind when the following stops.
    c.SetLocalPosition(Vector3(local.x, 0.0f, local.z));
    enableHeight = enable;
}

void PlayerLimiter::ShowSceneBounds(bool show) {
    for (const auto& bound : ignoreRaycastObjects) {
        if (bound) {
            bound->SetActive(show);
        }
    }
}

void PlayerLimiter::SetOverTerrain() {
    if (!enableHeight) {
        return;
    }
    const Vector3 head = Head().position();
    engine::Transform& c = Container();
    const float y = c.position().y;
    if (!PlayerTeleport::debugFreeMove()) {
        // The bounds are off only for the ray below. No return may come between this and the call
        // that shows them again, or they would stay hidden.
        ShowSceneBounds(false);
    }
    engine::RaycastHit hit;
    // The ray starts 50 above the container. With y 10 and ground at 12 the hit distance is 48, so
    // target is 13.59 for an eyeLevel of 0 and 12 for an eyeLevel of 1.59.
    if (engine::Physics::Raycast(Vector3(head.x, y + kRayHeight, head.z), Vector3::down(), hit,
                                 engine::Mathf::Infinity, terrainLayer)) {
        // The eyes stand `eyeHeight` over the ground; the tracked head's own movement does not
        // move the rig.
        const float target = y + kRayHeight - hit.distance + eyeHeight - eyeLevel;
        if (std::fabs(target - y) > kDeadBand) {
            const Vector3 p = c.position();
            c.SetPosition(Vector3(p.x, target, p.z));
        }
    }
    if (!PlayerTeleport::debugFreeMove()) {
        ShowSceneBounds(true);
    }
}

void PlayerLimiter::LateUpdate() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->IsMiniGolf()) {
        SetOverTerrain();
    }
    // With an empty mask the ray below could hit nothing, and every position would count as
    // outside.
    if (!enableSceneLimits || PlayerTeleport::debugFreeMove() || playerBounds == 0 || isBot) {
        return;
    }
    // Trigger colliders are included, so the play area can be made of volumes that don't block the
    // player.
    const bool inside =
        engine::Physics::Raycast(Head().position(), Vector3::down(), engine::Mathf::Infinity,
                                 playerBounds, engine::QueryTriggerInteraction::Collide);
    if (inside) {
        outOfBounds = false;
        if (warning) {
            warning->FadeIn(nullptr, false);
        }
        return;
    }
    // A return has already been started for this excursion; further frames outside must not start
    // another.
    if (outOfBounds) {
        return;
    }
    outOfBounds = true;
    // The fade may finish after this component is gone, so the callback holds a Ref and checks it
    // instead of using a bare this.
    engine::Ref<PlayerLimiter> self(this);
    auto back = [self] {
        if (PlayerLimiter* limiter = self.get()) {
            limiter->SetValidPosition();
        }
    };
    if (warning) {
        warning->FadeOut(back, false);
    } else {
        back();
    }
}

void PlayerLimiter::SetValidPosition() {
    const auto points = engine::SceneObject::FindGameObjectsWithTag("returnPoint");
    // outOfBounds stays set here, so no new fade-out starts until the head has been inside again.
    if (points.empty()) {
        return;
    }
    std::vector<engine::Ref<engine::SceneObject>> objects(points.begin(), points.end());
    const Vector3 head = Head().position();
    const Vector3 c = ColliderHelper::GetClosestPoint(objects, head);
    // A player driving the cart is brought back with it, still seated.
    if (Buggy* cart = engine::FindObjectOfType<Buggy>(); cart != nullptr && cart->driving()) {
        const Vector3 at = cart->transform().position();
        cart->SetPosition(Vector3(at.x + c.x - head.x, at.y, at.z + c.z - head.z));
        outOfBounds = false;
        return;
    }
    // The rig moves so that the head stands over the return point.
    const Vector3 rig = transform().position();
    // The head's offset from the rig is kept: with the head at x 12, the rig at 11 and the point
    // at 5, the rig goes to 4. Height is left to SetOverTerrain.
    transform().SetPosition(Vector3(c.x - (head.x - rig.x), rig.y, c.z - (head.z - rig.z)));
    outOfBounds = false;
}

}  // namespace Tarsel
