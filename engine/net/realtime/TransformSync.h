#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Carries a networked object's pose from its owner to the others: the owner sends it at
// `sendRate` while it changes; the others move towards the last pose received.
class TransformSync : public Component {
public:
    float sendRate = 10.0f;  // poses per second
    // How quickly a receiver closes on the received pose (per second); 0 jumps.
    float smoothing = 20.0f;
    // Sent with the pose: what the owner writes here, the receivers read.
    Vector3 velocity;
    Vector3 angularVelocity;

    // Forgets the received poses: the next one is taken as it comes.
    void ClearBuffer() { hasTarget_ = false; }
    // Puts the object at that pose at once, on every device, without easing.
    void Teleport(const Vector3& position, const Quaternion& rotation);
    // A pose from the owner.
    void Receive(const Vector3& position, const Quaternion& rotation, const Vector3& vel,
                 const Vector3& angularVel);
    bool hasTarget() const { return hasTarget_; }

    void LateUpdate() override;

private:
    void SendNow(bool teleport);

    bool hasTarget_ = false;
    Vector3 targetPosition_;
    Quaternion targetRotation_;
    float sinceSend_ = 0.0f;
    bool sentOnce_ = false;
    Vector3 lastPosition_;
    Quaternion lastRotation_;
    Vector3 lastVelocity_;
};

}  // namespace engine
