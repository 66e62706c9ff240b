#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
struct SimBody;

// Force adds mass-scaled acceleration over the step, Acceleration ignores the mass; Impulse and
// VelocityChange act at once (the second ignoring the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body the physics world moves: gravity, queued forces, damping, then contacts with the
// colliders around. Forces are queued until the next integration; setting the velocity does not
// clear them. A kinematic body follows its transform and pushes the dynamic ones. Poses, forces
// and settings that are not finite are refused with a log line; a velocity that is not finite
// reads back as set and stops the body at the next step.
class Rigidbody : public Component {
public:
    Rigidbody();
    // Copies the settings and velocities, not the place in the physics world.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // The body's pose; setting it moves the transform at once.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    void MovePosition(const Vector3& position) { SetPosition(position); }
    void MoveRotation(const Quaternion& rotation) { SetRotation(rotation); }

    float mass() const;
    void SetMass(float mass);
    float drag() const;
    void SetDrag(float drag);
    float angularDrag() const;
    void SetAngularDrag(float angularDrag);
    bool useGravity() const;
    void SetUseGravity(bool useGravity);
    bool isKinematic() const;
    void SetIsKinematic(bool kinematic);
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);
    float sleepThreshold() const;
    void SetSleepThreshold(float threshold);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force itself plus the torque about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    int simId() const { return sim_; }

private:
    friend class PhysicsWorld;

    const SimBody& Body() const;
    SimBody& Body();

    // The settings kept while the body is out of a physics world (held apart, so that the
    // header needs none of the collision library's).
    std::unique_ptr<SimBody> offline_;
    int sim_ = -1;
    PhysicsWorld* physics_ = nullptr;
    // The pose last written to (or read from) the transform, to tell a moved transform.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
};

}  // namespace engine
