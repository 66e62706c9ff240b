/*
 * Lets the player sit in a cart and drive it. GetIn looks up missing rig parts, records the head's
 * offset and seats the player; from then on Update reads the controls, fits the cart to the
 * ground, turns it towards where the head points and only then moves it, carrying the player
 * along. ReadInput can itself call GetOut, so driving_ is tested again before the cart moves. The
 * motor sound is updated from speed, driving or not.
 */
#include "course/Buggy.h"

#include <algorithm>
#include <cmath>

#include "course/PlaneConform.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "round/ISceneInitializer.h"
#include "shot/ControllerSelector.h"
#include "shot/PlayerLimiter.h"
#include "shot/PlayerSetter.h"
#include "shot/PlayerTeleport.h"

namespace Tarsel {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Heading in degrees: 0 along +z, 90 along +x. It uses only the horizontal part of forward.
float Yaw(const engine::Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

void Buggy::FindRig() {
    GolfManager* gm = GolfManager::instance();
    PlayerSetter* rig = gm != nullptr ? gm->playerSetter.get() : nullptr;
    if (rig == nullptr) {
        return;
    }
    if (!player) {
        player = &rig->transform();
    }
    if (!headTracker && rig->headCamera) {
        headTracker = &rig->headCamera->transform();
    }
    // The pointing hand: hidden while driving, its triggers drive instead of setting the ball.
    if (!controller && gm->controller) {
        controller = &gm->controller->gameObject();
    }
}

void Buggy::EnableHeight(bool enable) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->playerSetter && gm->playerSetter->limiter) {
        gm->playerSetter->limiter->EnableHeight(enable);
    }
    // Nor does a seated player teleport when he lets go of a trigger.
    if (auto* teleport = player ? player->gameObject().GetComponent<PlayerTeleport>() : nullptr) {
        teleport->SetEnabled(enable);
    }
}

void Buggy::OnPointerDown(engine::PointerEventData& /*eventData*/) {}

void Buggy::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!driving_) {
        GetIn();
    }
}

void Buggy::GetIn() {
    FindRig();
    if (driving_ || !player || !headTracker || !seat) {
        return;
    }
    // Seat subtracts this offset so that the head, not the rig's origin, is placed relative to the
    // seat. With the seat at height 1, the head at local height 1.6 and playerHeight 0.6, the rig
    // goes to 1 - 1.6 + 0.6 = 0.
    originalOffset = headTracker->localPosition();
    EnableHeight(false);
    Seat(true);
    if (controller) {
        controller->SetActive(false);
    }
    driving_ = true;
    gotInFrame_ = engine::Time::frameCount();
    if (shadow) {
        shadow->gameObject().SetActive(false);
    }
}

void Buggy::GetOut() {
    if (!driving_) {
        return;
    }
    engine::Log::Info("Salir");
    EnableHeight(true);
    if (controller) {
        controller->SetActive(true);
    }
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->sceneInitializer) {
        gm->sceneInitializer->Initialize();
    }
    if (shadow) {
        shadow->gameObject().SetActive(true);
    }
    driving_ = false;
    speed = 0.0f;
    if (audioSource && audioSource->isPlaying()) {
        audioSource->Stop();
    }
}

void Buggy::Seat(bool turn) {
    if (!player || !seat) {
        return;
    }
    if (turn) {
        player->SetRotation(Quaternion::Euler(0.0f, Yaw(*seat), 0.0f));
    }
    player->SetPosition(seat->position() - originalOffset + Vector3::up() * playerHeight);
}

void Buggy::SetPosition(const Vector3& position) {
    transform().SetPosition(position);
    if (driving_) {
        Seat(false);
    }
}

// The ray starts 10 above the wheel, so a wheel sunk into the ground still meets the surface from
// above. With a radius of 0.25, a hit at distance 10.25 gives 0, just touching, and 10.05 gives
// -0.2.
float Buggy::WheelHeight(const engine::Transform& wheel) const {
    engine::RaycastHit hit;
    const Vector3 from = wheel.position() + Vector3::up() * kWheelRayHeight;
    if (!engine::Physics::Raycast(from, Vector3::down(), hit, engine::Mathf::Infinity, terrain)) {
        return kNoGround;
    }
    return hit.distance - kWheelRayHeight - wheelRadius;
}

float Buggy::EnginePitch() const {
    return maxSpeed > 0.0f ? speed * 0.25f / maxSpeed + 0.5f : 0.5f;
}

void Buggy::Update() {
    const float dt = engine::Time::deltaTime();
    if (driving_) {
        ReadInput(dt);
    }
    if (driving_) {
        FollowTerrain();
        Steer();
        SetPosition(transform().position() + transform().forward() * (speed * dt));
    }
    UpdateSound();
}

void Buggy::ReadInput(float dt) {
    const bool primary = VRController::Get(VRButton::PrimaryIndexTrigger, Controller::Active);
    const bool secondary = VRController::Get(VRButton::SecondaryIndexTrigger, Controller::Active);
    if (primary || secondary) {
        const float pressure = VRController::Get(Axis1D::PrimaryIndexTrigger, Controller::Active) +
                               VRController::Get(Axis1D::SecondaryIndexTrigger, Controller::Active);
        speed += acceleration * dt * pressure;
    } else {
        speed -= acceleration * dt;
    }
    // This also lifts a negative speed left by the last frame's brake back to 0, so rolling back
    // never builds up: at acceleration 5 and dt 0.02 it stays at -0.2.
    speed = std::clamp(speed, 0.0f, maxSpeed);
    // The brake acts after the clamp: held at rest it rolls the cart back a little.
    if (VRController::Get(VRButton::One, Controller::Active)) {
        speed -= 2.0f * acceleration * dt;
    }
    if (VRController::GetUp(VRButton::One, Controller::Active) &&
        engine::Time::frameCount() != gotInFrame_) {
        enablePhysics = !enablePhysics;
    }
    if (VRController::Get(VRButton::Two, Controller::Active)) {
        GetOut();
        return;
    }
    // Leaning out means the head leaves the box collider's bounds; without a collider only the
    // button ends the ride.
    const auto* box = GetComponent<engine::BoxCollider>();
    if (box != nullptr && headTracker && !box->bounds().Contains(headTracker->position())) {
        GetOut();
    }
}

void Buggy::FollowTerrain() {
    const Quaternion r = transform().rotation();
    const Vector3 p = transform().position();
    const float yaw = Yaw(transform());
    // The cart is levelled before the wheel rays are cast, so that last frame's tilt does not
    // enter the heights; r keeps that tilt for the blend below.
    transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    // A missing wheel keeps kNoGround in its slot, which counts as a wheel without ground and
    // stops the height adjustment below.
    float heights[4] = {kNoGround, kNoGround, kNoGround, kNoGround};
    for (std::size_t i = 0; i < 4 && i < wheels.size(); ++i) {
        if (wheels[i]) {
            heights[i] = WheelHeight(*wheels[i]);
        }
    }
    if (enablePhysics && distanceWheelsForward > 0.0f) {
        const float front = std::min(heights[0], heights[1]);
        const float rear = std::min(heights[2], heights[3]);
        // Front wheels 0.2 higher above the ground than the rear ones, 1.68 apart, give a pitch of
        // about 6.8 degrees.
        const float pitch =
            engine::Mathf::Atan((front - rear) / distanceWheelsForward) * engine::Mathf::Rad2Deg;
        transform().SetLocalRotation(
            Quaternion::Slerp(r, Quaternion::Euler(pitch, yaw, 0.0f), 0.2f));
    }
    const float m = *std::min_element(std::begin(heights), std::end(heights));
    // A wheel over a hole in the ground holds the cart where it is.
    if (m > kNoGround + 1.0f) {
        Vector3 at = transform().position();
        // Goes a fifth of the way per frame: with the lowest wheel 0.5 above the ground the cart
        // sinks by 0.1, while a negative m lifts it.
        at.y += (p.y - m - at.y) * 0.2f;
        transform().SetPosition(Vector3(p.x, at.y, p.z));
    }
}

void Buggy::Steer() {
    if (!headTracker || !seat) {
        return;
    }
    if (enablePhysics && steeringWheel) {
        Vector3 e = steeringWheel->localEulerAngles();
        // A head turned 10 degrees from the cart turns the wheel by 30. Where a yaw wraps by 360
        // the result jumps by 1080, which is whole turns and does not show.
        e.z = 3.0f * (Yaw(*headTracker) - Yaw(transform()));
        steeringWheel->SetLocalEulerAngles(e);
    }
    // Aims from the seat at a point one unit ahead of the head, so leaning sideways steers as well
    // as looking.
    Vector3 ahead = headTracker->position() + headTracker->forward() - seat->position();
    ahead.y = 0.0f;
    if (ahead.sqrMagnitude() < 1e-8f) {
        return;
    }
    direction = ahead.normalized();
    const Quaternion look = Quaternion::LookRotation(direction, Vector3::up());
    if (enablePhysics) {
        // The share of the turn made per frame grows with speed, so a cart at rest does not turn
        // on the spot; at 5 of 10 it is 0.05.
        const float t = maxSpeed > 0.0f ? speed / maxSpeed * 0.1f : 0.0f;
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), look, t));
    } else if (speed > 0.0f) {
        transform().SetRotation(look);
    }
}

void Buggy::UpdateSound() {
    if (!audioSource) {
        return;
    }
    if (speed != 0.0f) {
        if (!audioSource->isPlaying()) {
            audioSource->Play();
        }
        audioSource->pitch = EnginePitch();
    } else if (audioSource->isPlaying()) {
        audioSource->Stop();
    }
}

}  // namespace Tarsel
