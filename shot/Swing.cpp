/*
 * Turns the numbered ring volumes the club enters into a bonus, a speed and a rating. SwingQuest
 * passes trigger entries to Swing::OnColliderHit, which keeps the furthest volume in checkedSteps
 * and the start of the sweep in maxBonusTime; GetBonus and GetSpeed read these. FixedUpdate ends a
 * sweep that has paused too long, while Update can carry one on near the end of the ring.
 * OnPlaceBall clears the count for a new stroke. ClubWindSound and HitError work apart from the
 * ring.
 */
#include "shot/Swing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

using engine::Vector3;

namespace {

float Now() {
    return engine::Time::time();
}

const Vector3 kGreen(0.0f, 1.0f, 0.0f);
const Vector3 kYellow(1.0f, 1.0f, 0.0f);
const Vector3 kRed(1.0f, 0.0f, 0.0f);

// Finds the child that holds the volumes, or creates it, so building and turning the ring use the
// same object.
engine::SceneObject& CollidersOf(engine::SceneObject& ring) {
    for (const auto& child : ring.children()) {
        if (child->name() == "colliders") {
            return *child;
        }
    }
    return engine::SceneObject::Create("colliders", ring.transform());
}

}  // namespace

// ---- the ring ----------------------------------------------------------------------------------

void Swing::OnEnable() {
    if (fixedSwing) {
        fixedSwing->SetActive(VRController::Is6DOF());
    }
    inertiaInc = 0;
    // Inertia has to act before FixedUpdate ends the sweep at maxDelay. Equal or larger values are
    // logged, but the component still runs.
    if (inertiaDelay >= maxDelay) {
        engine::Log::Error("InertiaDelay should be lower than maxDelay");
    }
    // The ring's volumes come from the scene's template.
    if (volumes.empty() && colliderPrefab) {
        // Built only while the list is empty, so enabling the component again does not double the
        // ring.
        BuildRing();
    }
}

// Volume 1 lies at 90 degrees, straight along z, and each further one turns by maxAngle / steps.
// With the defaults that is 8.25 degrees, so volume 31 lies at 90 - 247.5 = -157.5 degrees, about
// (-1.85, 0, -0.77) at radius 2.
Vector3 Swing::VolumePosition(int k) const {
    const float theta = (90.0f - static_cast<float>(k - 1) * maxAngle / static_cast<float>(steps)) *
                        engine::Mathf::Deg2Rad;
    return Vector3(radius * std::cos(theta), 0.0f, radius * std::sin(theta));
}

void Swing::BuildRing() {
    engine::SceneObject& colliders = CollidersOf(gameObject());
    const int layer = engine::LayerMask::NameToLayer(kVolumeLayer);
    for (int k = 1; k <= steps + extraSteps; ++k) {
        engine::SceneObject* volume =
            &engine::Instantiate(*colliderPrefab, colliders.transform(), false);
        // The number in the name is what OnColliderHit reads back, so it must stay in step with k.
        volume->SetName("coll_" + std::to_string(k));
        // NameToLayer gives a negative number for an unknown layer; the volume then keeps the
        // prefab's layer.
        if (layer >= 0) {
            volume->SetLayer(layer);
        }
        engine::Transform& t = volume->transform();
        t.SetLocalPosition(VolumePosition(k));
        t.SetLocalRotation(engine::Quaternion::identity());
        t.SetLocalScale(scale);
        volumes.emplace_back(volume);
        // With 30 steps and 5 extra, volumes 1 to 31 start green and 32 to 35 yellow.
        volumeColors.push_back(k <= steps + 1 ? kGreen : kYellow);
    }
}

// ---- counting ----------------------------------------------------------------------------------

void Swing::OnColliderHit(const engine::Collider& c) {
    OnColliderHit(c.gameObject().name());
}

void Swing::OnColliderHit(const std::string& volumeName) {
    // Only the ring's own volumes count: their number follows "coll_".
    int n = 0;
    if (volumeName.size() <= 5) {
        return;
    }
    const char* first = volumeName.data() + 5;
    const char* last = volumeName.data() + volumeName.size();
    const auto [end, fault] = std::from_chars(first, last, n);
    // The whole rest of the name must be a number: "coll_12" gives 12, while "coll_12b" is
    // ignored.
    if (fault != std::errc() || end != last) {
        return;
    }
    const int previous = currentCollider;
    currentCollider = n;
    const float now = Now();
    // Passing from the end of the ring to its start begins a new sweep even within maxDelay. With
    // 30 steps, going from volume 24 or later to volume 1, 2 or 3 does so; otherwise the old high
    // count would be kept.
    const bool newLoop = checkReverseLoop && n <= 3 && previous > steps - 7;
    if (!newLoop && now - lastHitTime < maxDelay) {
        // The maximum keeps the furthest volume: entering 12 and then 11 leaves 12, and jumping
        // from 4 to 7 gives 7.
        checkedSteps = std::max(static_cast<float>(n), checkedSteps);
        lastHitTime = now;
        return;
    }
    checkedSteps = static_cast<float>(n);
    // The sweep starts here, and GetSpeed measures its time from this moment.
    maxBonusTime = now;
    lastHitTime = now;
}

void Swing::FixedUpdate() {
    const float now = Now();
    if (now - lastHitTime > maxDelay) {
        // The sweep broke off.
        checkedSteps = static_cast<float>(currentCollider);
        // The start moves along with the clock while no volume is hit, so a pause before the next
        // sweep does not lower its speed.
        maxBonusTime = now;
    }
}

void Swing::Update() {
    // Once the ball is hit the colours freeze and keep showing the finished sweep until
    // OnPlaceBall.
    if (ballState && ballState->IsHit()) {
        updateDebug = false;
    }
    if (debugColliders && updateDebug) {
        for (std::size_t i = 0; i < volumeColors.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            // Volume k turns red once checkedSteps exceeds k - 1: a count of 3 colours volumes 1
            // to 3.
            volumeColors[i] = checkedSteps > static_cast<float>(k - 1) ? kRed
                              : k > steps + 1                          ? kYellow
                                                                       : kGreen;
        }
    }
    // The inertia stops one past steps, or earlier when there are no extra volumes: 31 with the
    // defaults.
    const int top = std::min(steps + 1, steps + extraSteps);
    if (enableInertia && currentCollider >= steps - maxInertiaSteps && currentCollider <= top) {
        if (inertiaInc == 0) {
            inertiaInc = 1;
        }
        const float now = Now();
        // Near the end of the ring the count moves on by itself after inertiaDelay without a hit.
        // From 29 it goes to 30 and 31, then turns and falls by one each time until it drops below
        // 25, where the inertia resets.
        if (now - lastHitTime > inertiaDelay) {
            checkedSteps += static_cast<float>(inertiaInc);
            currentCollider = static_cast<std::int32_t>(checkedSteps);
            if (currentCollider >= top) {
                inertiaInc = -1;
            }
            // Counting this as a hit keeps FixedUpdate from ending the sweep while the inertia
            // runs.
            lastHitTime = now;
        }
    } else {
        inertiaInc = 0;
    }
}

float Swing::GetBonus() {
    // The extra volumes can push the count past steps. The cap holds the share at 1, which also
    // keeps the square root below from taking a negative number.
    const float x = std::min(checkedSteps, static_cast<float>(steps)) / static_cast<float>(steps);
    // The curved form rewards a full swing more: a share of 0.6 gives 0.6 when linear, but 1 - 0.8
    // = 0.2 when curved.
    const float bonus = linealOutput ? x : 1.0f - std::sqrt(1.0f - x * x);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f / 10", static_cast<double>(bonus * 10.0f));
    debugSwingText = text;
    return bonus;
}

float Swing::GetSpeed() const {
    // steps / 3 is an integer division, so with 30 steps a count of 10 still gives 0 and 11 is the
    // first to give a speed.
    if (checkedSteps <= static_cast<float>(steps / 3)) {
        return 0.0f;
    }
    // In the step that began the sweep no time has passed yet: no pace to measure.
    const float elapsed = Now() - maxBonusTime;
    if (elapsed <= 0.0f) {
        return 0.0f;
    }
    // A count of 15 after 0.25 s is 60 volumes a second, or 2 full rings of 30 a second.
    return checkedSteps / elapsed / static_cast<float>(steps);
}

SwingEval Swing::Evaluate(float hitSpeed, float swingBonus) {
    const double bonus = swingBonus;
    // Both limits must be met: speed 2 with bonus 0.5 is only Good. The bonus is compared as a
    // double, so 27 of 30 linear steps, a float just under 0.9, stay below Great and 28 reach it.
    if (hitSpeed >= 1.0f && bonus >= 0.9) {
        return SwingEval::Great;
    }
    if (hitSpeed >= 0.5f && bonus >= 0.45) {
        return SwingEval::Good;
    }
    return SwingEval::Normal;
}

SwingEval Swing::EvaluateSwing(float hitSpeed, float swingBonus) {
    swingEval = Evaluate(hitSpeed, swingBonus);
    return swingEval;
}

void Swing::OnPlaceBall() {
    updateDebug = true;
    GolfManager* gm = GolfManager::instance();
    ballState = gm != nullptr ? gm->ball : engine::Ref<BallState>();
    checkedSteps = 0.0f;
    maxBonusTime = Now();
    if (!autoRotate || !ballState) {
        return;
    }
    engine::Transform& ring = CollidersOf(gameObject()).transform();
    if (VRController::Is6DOF()) {
        if (const engine::SceneObject* head = engine::SceneObject::FindWithTag("MainCamera")) {
            // The ring is centred on the head before LookAt, since the turn towards the ball
            // depends on where the ring stands.
            ring.SetPosition(head->transform().position());
        }
    }
    ring.LookAt(ballState->transform().position());
}

// ---- the club's detector, the swoosh and the marker -------------------------------------------

void SwingQuest::OnTriggerEnter(engine::Collider& other) {
    if (swing && other.gameObject().CompareTag("swing")) {
        swing->OnColliderHit(other);
    }
}

void ClubWindSound::OnEnable() {
    // Without this the first distance would be measured from a stale position.
    prevPos = transform().position();
}

void ClubWindSound::Update() {
    float s = 0.0f;
    if (VRController::impl() != nullptr && VRController::IsConnected()) {
        float turn = 0.0f;
        for (Controller c : {Controller::Remote, Controller::RTouch, Controller::LTouch}) {
            turn = std::max(turn, VRController::GetLocalControllerAngularVelocity(c).magnitude());
        }
        float move = 0.0f;
        for (Controller c : {Controller::Touch, Controller::RTouch, Controller::LTouch}) {
            move = std::max(move, VRController::GetLocalControllerVelocity(c).magnitude());
        }
        // Turning comes in radians per second and is divided into turns per second: 4 pi gives 2.
        // The faster of turning and moving drives the sound.
        s = std::max(turn / (2.0f * engine::Mathf::PI), move);
    } else {
        s = Vector3::Distance(transform().position(), prevPos);
    }
    Apply(s);
    // Updated in both branches, so losing the controllers does not produce one large jump.
    prevPos = transform().position();
}

void ClubWindSound::Apply(float s) {
    if (s < minSpeed) {
        // Only the volume is silenced; the pitch keeps its last value.
        volume = 0.0f;
        return;
    }
    // The clamp holds the volume at 1 or below. With the defaults, s = 2.75 is halfway, so the
    // volume is 0.5 squared = 0.25 and the pitch 0.4 + 0.25 * 0.6 = 0.55.
    const float x = std::clamp(s, minSpeed, maxSpeed);
    volume = std::pow((x - minSpeed) / (maxSpeed - minSpeed), exponent);
    pitch = minPitch + volume * pitchFactor;
}

void HitError::Place(const Vector3& position, const Vector3& angles) {
    if (!plane) {
        return;
    }
    plane->SetPosition(position);
    // Only the heading is taken over, so the plane is not tilted by the other two angles.
    plane->SetLocalRotation(engine::Quaternion::Euler(0.0f, angles.y, 0.0f));
    playerPos = transform().position();
    ballDistance = Vector3::Distance(plane->position(), playerPos);
}

}  // namespace Tarsel
