/*
 * Keeps a body's state in one of two places: a privately owned SimBody while the component has no
 * physics world, or the scene's body numbered sim_ once it has one. Body() picks the place by
 * testing physics_, so plain getters and setters read the same in both. Changes with side effects
 * branch on physics_ instead and go through PhysicsScene; forces, sleep and wake-up do nothing
 * without a world. OnEnable joins the world, and OnDisable and the destructor leave it. Pose
 * setters write the transform first, then the simulated body, then the synced pose.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/FiniteValues.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimBody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;
using finite::IsFinite;

namespace {

// A value that is not finite is refused with a log line; the body keeps what it had.
bool Refused(const Rigidbody& body, const char* what, bool finite) {
    // Returns true when the caller must drop the value, so it is tested before any state is
    // touched.
    if (!finite) {
        Log::Error(std::string("Rigidbody ") + what + " of '" + body.gameObject().name() +
                   "' is not finite; ignored");
    }
    return !finite;
}

}  // namespace

Rigidbody::Rigidbody() : offline_(std::make_unique<SimBody>()) {}

// Reading through other.Body() copies the live state even when the source is in a world. physics_
// and sim_ are left at their defaults, so the copy starts outside one.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), offline_(std::make_unique<SimBody>(other.Body())) {
    // These fields tie a body to its place in the simulation or hold work still queued for it, so
    // they are cleared rather than inherited from the source.
    offline_->colliders.clear();
    offline_->force = offline_->impulse = offline_->torque = offline_->angularImpulse =
        btVector3(0, 0, 0);
    offline_->user = nullptr;
    offline_->alive = false;
}

Rigidbody::~Rigidbody() {
    if (physics_ != nullptr) {
        physics_->Remove(*this);
    }
}

const SimBody& Rigidbody::Body() const {
    return physics_ != nullptr ? physics_->scene().body(sim_) : *offline_;
}

SimBody& Rigidbody::Body() {
    return physics_ != nullptr ? physics_->scene().body(sim_) : *offline_;
}

float Rigidbody::mass() const {
    return Body().mass;
}

float Rigidbody::drag() const {
    return Body().drag;
}

float Rigidbody::angularDrag() const {
    return Body().angularDrag;
}

bool Rigidbody::useGravity() const {
    return Body().useGravity;
}

bool Rigidbody::isKinematic() const {
    return Body().isKinematic;
}

bool Rigidbody::freezeRotation() const {
    return Body().freezeRotation;
}

float Rigidbody::sleepThreshold() const {
    return Body().sleepThreshold;
}

bool Rigidbody::IsSleeping() const {
    return Body().sleeping;
}

Vector3 Rigidbody::velocity() const {
    return FromBt(Body().velocity);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (physics_ != nullptr) {
        physics_->scene().SetBodyVelocity(sim_, ToBt(velocity));
    } else {
        offline_->velocity = ToBt(velocity);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(Body().angularVelocity);
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (physics_ != nullptr) {
        physics_->scene().SetBodyAngularVelocity(sim_, ToBt(angularVelocity));
    } else {
        offline_->angularVelocity = ToBt(angularVelocity);
    }
}

// A transform moved since the last step moves the body at once, so both read the same.
Vector3 Rigidbody::position() const {
    // The setters do not write the pose into offline_, so without a world the transform is the one
    // to ask.
    if (physics_ == nullptr) {
        return transform().position();
    }
    // Must run before Body() is read. The cast is there because syncing may change the simulated
    // body, while callers see a plain read.
    physics_->SyncBodyPose(const_cast<Rigidbody&>(*this));
    return FromBt(Body().position);
}

Quaternion Rigidbody::rotation() const {
    if (physics_ == nullptr) {
        return transform().rotation();
    }
    physics_->SyncBodyPose(const_cast<Rigidbody&>(*this));
    return FromBt(Body().rotation);
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (Refused(*this, "position", IsFinite(position))) {
        return;
    }
    Transform& t = transform();
    t.SetPosition(position);
    if (physics_ != nullptr) {
        // The scene takes a whole pose, so the rotation is passed along as the transform holds it
        // now.
        physics_->scene().SetBodyPose(sim_, ToBt(position), ToBt(t.rotation()));
        // Read back from the transform, not from the argument, so that any rounding in the
        // transform is not taken for a later move.
        syncedPosition_ = t.position();
        syncedRotation_ = t.rotation();
    }
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (Refused(*this, "rotation", IsFinite(rotation))) {
        return;
    }
    Transform& t = transform();
    t.SetRotation(rotation);
    if (physics_ != nullptr) {
        // The transform's rotation is the normalised one (identity for a zero quaternion).
        physics_->scene().SetBodyPose(sim_, ToBt(t.position()), ToBt(t.rotation()));
        syncedPosition_ = t.position();
        syncedRotation_ = t.rotation();
    }
}

void Rigidbody::SetMass(float mass) {
    if (Refused(*this, "mass", std::isfinite(mass))) {
        return;
    }
    // Zero and negative masses become 1e-7, the same floor that SimBody uses, so that dividing by
    // the mass stays finite.
    Body().mass = std::max(mass, 1e-7f);
    if (physics_ != nullptr) {
        // Inertia is worked out from the mass, so it is out of date as well.
        physics_->scene().MassChanged(sim_);
    }
}

void Rigidbody::SetDrag(float drag) {
    if (Refused(*this, "drag", std::isfinite(drag))) {
        return;
    }
    Body().drag = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (Refused(*this, "angular drag", std::isfinite(angularDrag))) {
        return;
    }
    Body().angularDrag = std::max(angularDrag, 0.0f);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    Body().useGravity = useGravity;
    if (physics_ != nullptr) {
        // A body at rest may be asleep, and has to wake up to feel the change.
        physics_->scene().WakeUp(sim_);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (physics_ != nullptr) {
        physics_->scene().SetBodyKinematic(sim_, kinematic);
    } else {
        offline_->isKinematic = kinematic;
    }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    SimBody& b = Body();
    b.freezeRotation = freeze;
    if (freeze) {
        // A frozen body has zero inverse inertia, which keeps torques from adding spin but does
        // not remove the spin it already has.
        b.angularVelocity.setValue(0, 0, 0);
    }
}

void Rigidbody::SetSleepThreshold(float threshold) {
    if (Refused(*this, "sleep threshold", std::isfinite(threshold))) {
        return;
    }
    Body().sleepThreshold = std::max(threshold, 0.0f);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Refused(*this, "force", IsFinite(force))) {
        return;
    }
    // The force is dropped, not stored: a body that joins a world or turns dynamic later does not
    // receive it.
    if (physics_ == nullptr || Body().isKinematic) {
        return;
    }
    PhysicsScene& scene = physics_->scene();
    const btVector3 f = ToBt(force);
    // The scene queues only forces and impulses, so the two modes that ignore the mass multiply by
    // it here, and the later division cancels it. With mass 2, a VelocityChange of (0, 3, 0)
    // queues an impulse of (0, 6, 0), which is 3 units of speed again.
    switch (mode) {
        case ForceMode::Force:
            scene.AddForce(sim_, f);
            break;
        case ForceMode::Acceleration:
            scene.AddForce(sim_, f * Body().mass);
            break;
        case ForceMode::Impulse:
            scene.AddImpulse(sim_, f);
            break;
        case ForceMode::VelocityChange:
            scene.AddImpulse(sim_, f * Body().mass);
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // rotation() syncs with the transform first, so a turn made since the last step already
    // counts.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Refused(*this, "torque", IsFinite(torque))) {
        return;
    }
    if (physics_ == nullptr || Body().isKinematic) {
        return;
    }
    PhysicsScene& scene = physics_->scene();
    const btVector3 t = ToBt(torque);
    // The same scheme as in AddForce, with the world-space inertia in the place of the mass. It is
    // a matrix, so the torque may point along another axis than the angular change asked for.
    switch (mode) {
        case ForceMode::Force:
            scene.AddTorque(sim_, t);
            break;
        case ForceMode::Acceleration:
            scene.AddTorque(sim_, scene.InertiaWorld(sim_) * t);
            break;
        case ForceMode::Impulse:
            scene.AddAngularImpulse(sim_, t);
            break;
        case ForceMode::VelocityChange:
            scene.AddAngularImpulse(sim_, scene.InertiaWorld(sim_) * t);
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Both values are checked before either call; otherwise a bad position would let the force
    // through and lose only the torque.
    if (Refused(*this, "force position", IsFinite(force) && IsFinite(position))) {
        return;
    }
    AddForce(force, mode);
    // The arm runs from the centre of mass to the point. A force of (0, 0, 10) applied 2 along x
    // from the centre gives the torque (0, -20, 0); one applied at the centre gives none.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::Sleep() {
    if (physics_ != nullptr) {
        physics_->scene().Sleep(sim_);
    }
}

void Rigidbody::WakeUp() {
    if (physics_ != nullptr) {
        physics_->scene().WakeUp(sim_);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Without a world the transform's position stands in, as if the centre of mass lay at the
    // body's origin.
    return physics_ != nullptr ? FromBt(Body().WorldCenterOfMass()) : transform().position();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    const SimBody& b = Body();
    // The centre's velocity plus the spin crossed with the arm to the point: spinning at 2 about
    // y, a point 3 along x from a resting centre moves at (0, 0, -6). The contact velocities make
    // a kinematic body answer with its motion over the last step.
    return FromBt(b.ContactVelocity() +
                  b.ContactAngularVelocity().cross(ToBt(worldPoint) - b.WorldCenterOfMass()));
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(world()).Add(*this);
}

void Rigidbody::OnDisable() {
    if (physics_ != nullptr) {
        physics_->Remove(*this);
    }
}

}  // namespace engine
