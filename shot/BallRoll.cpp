/*
 * Turns the ball in each physics step while it is neither stopped nor placed. Start measures the
 * sphere and takes the first rotation; each step then turns lastRotation by the distance covered
 * and writes it to the body, so the roll builds on the stored rotation and not on the body's own.
 */
#include "shot/BallRoll.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

bool Finite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

void BallRoll::Start() {
    if (!rb) {
        rb = GetComponent<engine::Rigidbody>();
    }
    if (!bs) {
        bs = GetComponent<BallState>();
    }
    if (const engine::SphereCollider* sphere = GetComponent<engine::SphereCollider>()) {
        radius = sphere->radius() * transform().lossyScale().x;
    }
    perimeter = 2.0f * engine::Mathf::PI * radius;
    lastRotation = transform().rotation();
}

void BallRoll::FixedUpdate() {
    if (!rb || !bs || bs->IsStopped() || bs->IsPlaced()) {
        return;
    }
    try {
        rb->SetAngularVelocity(engine::Vector3::zero());
        const engine::Vector3 velocity = rb->velocity();
        const float speed = velocity.magnitude();
        const engine::Vector3 axis =
            engine::Vector3::Cross(engine::Vector3::up(), velocity.normalized());
        // Distance over perimeter gives turns, here converted to degrees. A ball that covers its
        // own radius in a step, say 0.02 m at radius 0.02 m, turns one radian, about 57.3 degrees
        // at factor 1.
        const float degrees = speed * engine::Time::fixedDeltaTime() * 2.0f * engine::Mathf::PI /
                              perimeter * factor * engine::Mathf::Rad2Deg;
        engine::Quaternion rotation = engine::Quaternion::AngleAxis(degrees, axis) * lastRotation;
        // A zero perimeter can make the angle infinite or not a number; going back to identity
        // keeps that out of lastRotation, which the next step multiplies.
        if (!Finite(rotation)) {
            rotation = engine::Quaternion::identity();
        }
        rb->SetRotation(rotation);
        lastRotation = rotation;
        bs->CheckValidTransform(false);
    } catch (const std::exception&) {
        engine::Log::Error("invalid rotation (ballroll)");
        bs->CheckValidTransform(false);
    }
}

}  // namespace Tarsel
