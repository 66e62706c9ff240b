#pragma once

#include <vector>

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

namespace engine {

struct SimCollider;

// A rigid body as the simulation keeps it. Its centre of mass and inertia come from its solid
// colliders (volume-weighted); velocity is that of the centre of mass. Fields with side effects
// (pose, velocities, kinematic flag, queued forces) are changed through PhysicsScene.
struct SimBody {
    btVector3 position{0, 0, 0};
    btQuaternion rotation = btQuaternion::getIdentity();
    btVector3 velocity{0, 0, 0};
    btVector3 angularVelocity{0, 0, 0};
    // This step's sweep stopped the body short of its motion, against a surface of this normal.
    bool sweepBlocked = false;
    btVector3 sweepNormal{0, 0, 0};
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold = 0.005f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    // Queued by AddForce and friends until the next integration.
    btVector3 force{0, 0, 0};
    btVector3 impulse{0, 0, 0};
    btVector3 torque{0, 0, 0};
    btVector3 angularImpulse{0, 0, 0};

    bool sleeping = false;
    float lowEnergyTime = 0.0f;
    // A kinematic body's motion over the last step, which contacts see as its velocity.
    btVector3 kinematicVelocity{0, 0, 0};
    btVector3 kinematicAngularVelocity{0, 0, 0};
    btVector3 lastPosition{0, 0, 0};
    btQuaternion lastRotation = btQuaternion::getIdentity();

    btVector3 centerOfMass{0, 0, 0};  // in the body's frame
    btMatrix3x3 inertiaLocal = btMatrix3x3::getIdentity();
    btMatrix3x3 invInertiaLocal = btMatrix3x3::getIdentity();
    bool massDirty = true;
    std::vector<int> colliders;
    void* user = nullptr;
    bool alive = false;

    bool dynamic() const { return !isKinematic; }
    btVector3 WorldCenterOfMass() const { return position + quatRotate(rotation, centerOfMass); }
    float InverseMass() const { return isKinematic ? 0.0f : 1.0f / (mass > 1e-7f ? mass : 1e-7f); }
    // World-space inverse inertia; zero when rotation is frozen or the body is kinematic.
    btMatrix3x3 InverseInertiaWorld() const;
    // Centre of mass and inertia from the body's solid colliders, mass shared by volume.
    void UpdateMassProperties(const std::vector<const SimCollider*>& solid);
    // The velocity that contacts see: the integrated one, or a kinematic body's motion.
    const btVector3& ContactVelocity() const { return isKinematic ? kinematicVelocity : velocity; }
    const btVector3& ContactAngularVelocity() const {
        return isKinematic ? kinematicAngularVelocity : angularVelocity;
    }
};

}  // namespace engine
