/*
 * Keeps an object's pose in step between its owner and the other clients. On the owner's side
 * LateUpdate samples the transform and sends changes through SendNow; elsewhere Receive stores a
 * target pose and LateUpdate eases towards it.
 */
#include "engine/net/realtime/TransformSync.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/RealtimeClient.h"

namespace engine {

void TransformSync::Teleport(const Vector3& position, const Quaternion& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    // Without a target, the next received pose is applied at once instead of being eased in.
    hasTarget_ = false;
    NetworkView* view = GetComponent<NetworkView>();
    if (view != nullptr && view->IsMine()) {
        SendNow(true);
    }
}

void TransformSync::Receive(const Vector3& position, const Quaternion& rotation, const Vector3& vel,
                            const Vector3& angularVel) {
    velocity = vel;
    angularVelocity = angularVel;
    if (!hasTarget_ || smoothing <= 0.0f) {
        // The first pose after a clear is taken as it is.
        transform().SetPositionAndRotation(position, rotation);
    }
    targetPosition_ = position;
    targetRotation_ = rotation;
    hasTarget_ = true;
}

void TransformSync::SendNow(bool teleport) {
    NetworkView* view = GetComponent<NetworkView>();
    RealtimeClient* client = world().FindSystem<RealtimeClient>();
    if (view == nullptr || client == nullptr) {
        return;
    }
    // What is sent is remembered for the change test in LateUpdate. The early return above leaves
    // these untouched, so an unsent change stays pending.
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
    lastVelocity_ = velocity;
    sentOnce_ = true;
    sinceSend_ = 0.0f;
    client->SendSync(*view, lastPosition_, lastRotation_, velocity, angularVelocity, teleport);
}

void TransformSync::LateUpdate() {
    NetworkView* view = GetComponent<NetworkView>();
    if (view == nullptr || !view->IsNetworked()) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    if (view->IsMine()) {
        sinceSend_ += dt;
        // A sendRate of 10 means at least 0.1 s between sends; zero or less stops these periodic
        // sends and avoids the division. The timer keeps running while nothing changes, so
        // movement after a rest goes out promptly.
        if (sendRate <= 0.0f || sinceSend_ < 1.0f / sendRate) {
            return;
        }
        const bool moved = !sentOnce_ || transform().position() != lastPosition_ ||
                           transform().rotation() != lastRotation_ || velocity != lastVelocity_;
        if (moved) {
            SendNow(false);
        }
        return;
    }
    if (!hasTarget_) {
        return;
    }
    // Exponential easing makes the result independent of the frame rate for a fixed target: with
    // smoothing 10, one step of 0.1 s covers about 63% of the gap, as do two of 0.05 s.
    const float t = smoothing <= 0.0f ? 1.0f : 1.0f - std::exp(-smoothing * dt);
    transform().SetPositionAndRotation(
        Vector3::Lerp(transform().position(), targetPosition_, t),
        Quaternion::Slerp(transform().rotation(), targetRotation_, t));
}

}  // namespace engine
