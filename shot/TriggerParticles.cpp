/*
 * Detects a ball meeting water in one of two ways, chosen by colliderBased: OnTriggerEnter reacts
 * to entries into the volume, and FixedUpdate casts a ray along the ball's last step. Both end in
 * Splash, which places and starts the effects and then calls SetBallAtPond to hold the game's
 * ball.
 */
#include "shot/TriggerParticles.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/BallTrail.h"

namespace Tarsel {

using engine::Vector3;

// Acts on the manager's current ball, not on the object that set off the splash, and does nothing
// when there is none.
void TriggerParticles::SetBallAtPond() {
    GolfManager* gm = GolfManager::instance();
    BallState* played = gm != nullptr ? gm->ball.get() : nullptr;
    if (played == nullptr) {
        return;
    }
    played->data.atPond = true;
    played->SetStateStop(false);
    if (BallStopper* stopper = played->GetComponent<BallStopper>()) {
        stopper->Freeze();
    }
    if (BallTrail* trail = played->GetComponent<BallTrail>()) {
        trail->StopTrail();
    }
}

void TriggerParticles::OnTriggerEnter(engine::Collider& other) {
    if (!colliderBased) {
        return;
    }
    engine::SceneObject& object = other.gameObject();
    if (!triggerTag.empty() && !object.CompareTag(triggerTag)) {
        return;
    }
    if (const BallState* entering = object.GetComponent<BallState>()) {
        // A ball already in the water, or one rolling back after its stop, splashes no more.
        // A planner's sample ball is no ball of the game: its water must not stop the real one.
        if (!entering->IsHit() || entering->IsAtPond() || entering->isSample) {
            return;
        }
    }
    const Vector3 at = object.transform().position();
    engine::RaycastHit hit;
    // The ray runs from 1 above the object to 1 below it, so an entry with no surface of layerMask
    // in that span makes no splash.
    if (!engine::Physics::Raycast(at + Vector3::up(), Vector3::down(), hit, 2.0f, layerMask)) {
        return;
    }
    Splash(at, true);
}

void TriggerParticles::FixedUpdate() {
    GolfManager* gm = GolfManager::instance();
    if (colliderBased || gm == nullptr || gm->IsMainMenu()) {
        return;
    }
    BallState* swept = ball ? ball.get() : gm->ball.get();
    if (swept == nullptr) {
        return;
    }
    const Vector3 step = swept->direction;
    const float length = step.magnitude();
    // Written as a negation so that a NaN length is turned away along with zero, which could not
    // be divided by below.
    if (!(length > 0.0f)) {
        return;
    }
    engine::RaycastHit hit;
    // Starting one step back makes the ray cover just the path travelled. A ball at height -0.1
    // with a step of -0.5 is traced from 0.4 down, so a surface at 0 is found although the ball is
    // already past it.
    const Vector3 from = swept->transform().position() - step;
    if (engine::Physics::Raycast(from, step / length, hit, length, layerMask)) {
        Splash(hit.point, false);
    }
}

void TriggerParticles::Splash(const Vector3& at, bool onVolume) {
    Vector3 place = at + offset;
    if (onVolume) {
        // On the water's surface above where the ball went in.
        const engine::Collider* volume = GetComponent<engine::Collider>();
        if (volume != nullptr) {
            const Vector3 closest = volume->ClosestPoint(at);
            // Takes the sideways position from the closest point but the height from the top of
            // the volume's bounds. Without a collider, the entry point plus offset is used.
            place = Vector3(closest.x, volume->bounds().max().y, closest.z) + offset;
        }
    }
    for (const engine::Ref<engine::Transform>& t : transforms) {
        if (t) {
            t->SetPosition(place);
        }
    }
    for (const engine::Ref<engine::ParticleSystem>& system : particles) {
        if (system) {
            system->gameObject().SetActive(true);
            // Stopped first so that a system still playing from an earlier splash starts over; it
            // has to be active before it can play.
            system->Stop();
            system->Play();
        }
    }
    if (audioSource) {
        audioSource->Play();
    }
    SetBallAtPond();
}

}  // namespace Tarsel
