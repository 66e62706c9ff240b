/*
 * Simulates bodies and their colliders: Bullet supplies the collision world and broadphase tree,
 * while integration, pair tracking, events and sleeping are done here. Bodies and colliders sit in
 * slots indexed by integer ids, and an attached collider's world pose is derived from its body's.
 * A step moves the awake bodies, gathers candidate pairs from the tree, solves those that touch
 * and compares them with the previous step's pairs_ to raise Enter, Stay and Exit. pairs_ stays
 * sorted because it is searched by bisection. The phases hand results on through scratch_, so they
 * must run in the order given in DetectSolveAndReport.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Log.h"
#include "engine/physics/BroadphaseWalk.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/FiniteValues.h"
#include "engine/physics/Narrowphase.h"

namespace engine {

namespace {

// Overlap a contact must exceed before it wakes a sleeping body. A contact found merely within
// contactOffset, or one that overlaps by 0.0003, leaves the sleeper alone.
constexpr float kWakeDepth = 0.0005f;

// Guards both the index into layerMatrix_ and the shift 1u << layer, which is undefined for a
// negative or too large count.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsScene::kLayerCount;
}

// The comparison is exact on purpose: a pose that is off by rounding counts as not identity and
// merely costs a matrix product, whereas a tolerance would lose small offsets.
bool IsIdentity(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    return t.getOrigin().isZero() && m[0] == btVector3(1, 0, 0) && m[1] == btVector3(0, 1, 0) &&
           m[2] == btVector3(0, 0, 1);
}

// The constant world-space angular velocity that turns from into to within dt. A quarter turn in
// 0.02 s gives 1.5708 / 0.02, about 78.5 rad/s about the turn's axis.
btVector3 AngularVelocityBetween(const btQuaternion& from, const btQuaternion& to, float dt) {
    btQuaternion delta = to * from.inverse();
    // q and -q are the same rotation, but getAngle reads them differently: w = -0.7071 gives 270
    // degrees, its negation 90. Taking the side with w >= 0 picks the shorter way round.
    if (delta.getW() < 0) {
        delta = -delta;
    }
    // A turn this small has no usable axis, and a dt of zero would divide by zero.
    const float angle = delta.getAngle();
    if (angle <= 1e-7f || dt <= 0.0f) {
        return btVector3(0, 0, 0);
    }
    return delta.getAxis() * (angle / dt);
}

}  // namespace

// Each object is handed raw pointers to the ones made before it, so the order of creation matters.
// The null pair cache keeps Bullet from storing overlapping pairs, since CandidatePairs finds them
// from the tree. Boxes are refreshed one at a time by UpdateColliderWorld and RefreshMembership.
// With all bits of the matrix set, every layer starts out colliding with every other.
PhysicsScene::PhysicsScene() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    pairCache_ = std::make_unique<btNullPairCache>();
    broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
    world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(),
                                                configuration_.get());
    world_->setForceUpdateAllAabbs(false);
    layerMatrix_.fill(0xFFFFFFFFu);
}

// The Bullet world holds raw pointers to the colliders' objects, so they are taken out while both
// sides still exist.
PhysicsScene::~PhysicsScene() {
    for (auto& c : colliders_) {
        if (c && c->inWorld) {
            world_->removeCollisionObject(c->object.get());
        }
    }
}

// Writes both rows so that the matrix stays symmetric and LayersCollide may read either one:
// ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5. Pairs already touching are not
// dropped here; the next step no longer lists them as candidates and ReportPairs sends their Exit.
void PhysicsScene::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        return;
    }
    if (ignore) {
        layerMatrix_[layerA] &= ~(1u << layerB);
        layerMatrix_[layerB] &= ~(1u << layerA);
    } else {
        layerMatrix_[layerA] |= 1u << layerB;
        layerMatrix_[layerB] |= 1u << layerA;
    }
}

// An invalid layer counts as ignored, because LayersCollide answers false for it.
bool PhysicsScene::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersCollide(layerA, layerB);
}

bool PhysicsScene::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        return false;
    }
    return (layerMatrix_[layerA] & (1u << layerB)) != 0;
}

// Bodies --------------------------------------------------------------------------------------

int PhysicsScene::CreateBody(void* user) {
    // Freed slots are reused, last freed first, and the vector never shrinks. An id kept after
    // DestroyBody may therefore come to name a different body.
    int id;
    if (!freeBodies_.empty()) {
        id = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        id = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    bodies_[id] = std::make_unique<SimBody>();
    bodies_[id]->alive = true;
    bodies_[id]->user = user;
    return id;
}

// The colliders outlive the body: each is detached and stays where it stands, its world pose
// becoming its own pose. The list is copied because AttachCollider erases from the original, and
// the body is released last because detaching still writes to it.
void PhysicsScene::DestroyBody(int id) {
    if (!BodyAlive(id)) {
        return;
    }
    const std::vector<int> attached = bodies_[id]->colliders;
    for (int c : attached) {
        AttachCollider(c, -1, colliders_[c]->worldPose);
    }
    bodies_[id].reset();
    freeBodies_.push_back(id);
}

// A kinematic body counts as active even when it stands still, so a sleeper resting on one is
// tested anew in each step instead of being held as frozen. The id must be that of a living body.
bool PhysicsScene::BodyActive(int id) const {
    const SimBody& b = *bodies_[id];
    return b.isKinematic || !b.sleeping;
}

// Takes effect at once for the colliders too. For a kinematic body lastPosition and lastRotation
// are left alone, so that the next Integrate can read its velocity from the distance moved.
void PhysicsScene::SetBodyPose(int id, const btVector3& position, const btQuaternion& rotation) {
    SimBody& b = body(id);
    b.position = position;
    b.rotation = rotation.normalized();
    if (!b.isKinematic) {
        WakeUp(id);
    }
    UpdateBodyColliders(id);
}

void PhysicsScene::SetBodyVelocity(int id, const btVector3& velocity) {
    body(id).velocity = velocity;
    WakeUp(id);
}

void PhysicsScene::SetBodyAngularVelocity(int id, const btVector3& angularVelocity) {
    body(id).angularVelocity = angularVelocity;
    WakeUp(id);
}

// The last pose is set to the present one; otherwise the first kinematic step would derive a
// velocity from a pose left over from an earlier time and fling whatever the body touches.
void PhysicsScene::SetBodyKinematic(int id, bool kinematic) {
    SimBody& b = body(id);
    if (b.isKinematic == kinematic) {
        return;
    }
    b.isKinematic = kinematic;
    b.lastPosition = b.position;
    b.lastRotation = b.rotation;
    b.kinematicVelocity.setValue(0, 0, 0);
    b.kinematicAngularVelocity.setValue(0, 0, 0);
    WakeUp(id);
}

// Forces add up until the next Integrate, which applies them over dt and clears them. With an
// inverse mass of 0.5 and dt 0.02, a force of 10 changes the velocity by 0.1. Waking is needed
// because Integrate skips sleeping bodies.
void PhysicsScene::AddForce(int id, const btVector3& force) {
    body(id).force += force;
    WakeUp(id);
}

// Unlike a force this is not scaled by dt: an impulse of 10 at an inverse mass of 0.5 changes the
// velocity by 5, whatever the step length.
void PhysicsScene::AddImpulse(int id, const btVector3& impulse) {
    body(id).impulse += impulse;
    WakeUp(id);
}

void PhysicsScene::AddTorque(int id, const btVector3& torque) {
    body(id).torque += torque;
    WakeUp(id);
}

void PhysicsScene::AddAngularImpulse(int id, const btVector3& impulse) {
    body(id).angularImpulse += impulse;
    WakeUp(id);
}

// Clearing the timer as well gives the body a full sleepDelay before UpdateSleep can put it back
// to sleep.
void PhysicsScene::WakeUp(int id) {
    SimBody& b = body(id);
    b.sleeping = false;
    b.lowEnergyTime = 0.0f;
}

// Velocities are cleared so that a body woken later starts from rest instead of resuming its last
// small motion. Kinematic bodies do not sleep.
void PhysicsScene::Sleep(int id) {
    SimBody& b = body(id);
    if (b.isKinematic) {
        return;
    }
    b.sleeping = true;
    b.velocity.setValue(0, 0, 0);
    b.angularVelocity.setValue(0, 0, 0);
}

// Only marks the body; the mass properties are computed when Integrate or InertiaWorld next needs
// them, so several changes in a row cost one update.
void PhysicsScene::MassChanged(int id) {
    body(id).massDirty = true;
}

// Brings stale mass properties up to date first, which is why it is not const. Kinematic bodies
// and those with frozen rotation yield the zero matrix, not their real inertia.
btMatrix3x3 PhysicsScene::InertiaWorld(int id) {
    SimBody& b = body(id);
    if (b.massDirty) {
        UpdateMassProperties(b);
    }
    if (b.isKinematic || b.freezeRotation) {
        return btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    const btMatrix3x3 r(b.rotation);
    // Turns a world vector into body space, applies the local inertia and turns the result back.
    // After a quarter turn about z, a local diagonal of (1, 4, 9) becomes (4, 1, 9).
    return r * b.inertiaLocal * r.transpose();
}

// Enabled, solid, convex colliders alone count towards mass, so setters that change one of these
// properties mark the body dirty.
void PhysicsScene::UpdateMassProperties(SimBody& b) {
    std::vector<const SimCollider*> solid;
    for (int c : b.colliders) {
        const SimCollider& col = *colliders_[c];
        if (col.enabled && !col.isTrigger && col.shape && col.shape->convex()) {
            solid.push_back(&col);
        }
    }
    b.UpdateMassProperties(solid);
}

// Colliders -----------------------------------------------------------------------------------

int PhysicsScene::CreateCollider(std::shared_ptr<const CollisionShape> shape, void* user) {
    // Ids are recycled as for bodies. The Bullet object carries the id as its user index, a link
    // from an object found in the tree back to its collider.
    int id;
    if (!freeColliders_.empty()) {
        id = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        id = static_cast<int>(colliders_.size());
        colliders_.emplace_back();
    }
    auto c = std::make_unique<SimCollider>();
    c->alive = true;
    c->user = user;
    c->shape = std::move(shape);
    c->object = std::make_unique<btCollisionObject>();
    c->object->setUserIndex(id);
    if (c->shape) {
        c->object->setCollisionShape(c->shape->bullet());
    }
    colliders_[id] = std::move(c);
    // The pose goes into the object before it joins the world, because Bullet computes the
    // object's first bounding box as it is added.
    UpdateColliderWorld(id);
    RefreshMembership(id);
    return id;
}

// The pairs must go before the slot is emptied: ReportPairs follows the ids in pairs_ without a
// check, and a new collider given this id would otherwise inherit the old contact as a Stay.
// Dropped pairs send no Exit event. The object leaves the world before reset frees it.
void PhysicsScene::DestroyCollider(int id) {
    if (!ColliderAlive(id)) {
        return;
    }
    SimCollider& c = *colliders_[id];
    ++changes_;
    DropPairsOf(id);
    if (c.body >= 0) {
        auto& list = bodies_[c.body]->colliders;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
        bodies_[c.body]->massDirty = true;
    }
    if (c.inWorld) {
        world_->removeCollisionObject(c.object.get());
    }
    colliders_[id].reset();
    freeColliders_.push_back(id);
}

// The collider's pairs are kept, so a contact that lasts under the new shape is reported as Stay
// and one that ends as Exit. The bodies on the other side are woken because DetectTouches holds a
// pair of inactive sides as it was, without testing the shapes.
void PhysicsScene::SetColliderShape(int id, std::shared_ptr<const CollisionShape> shape) {
    SimCollider& c = collider(id);
    c.shape = std::move(shape);
    if (c.shape) {
        c.object->setCollisionShape(c.shape->bullet());
    }
    if (c.body >= 0) {
        bodies_[c.body]->massDirty = true;
    }
    // Bodies resting on the old shape must look again.
    for (const auto& [key, state] : pairs_) {
        if (key.first == id || key.second == id) {
            const int other = key.first == id ? key.second : key.first;
            if (colliders_[other]->body >= 0) {
                WakeUp(colliders_[other]->body);
            }
        }
    }
    UpdateColliderWorld(id);
    RefreshMembership(id);
}

// Disabling forgets the contacts without Exit events and wakes the bodies that touched this
// collider. Enabling has no pairs to restore: whatever it touches in the next step begins with
// Enter.
void PhysicsScene::SetColliderEnabled(int id, bool enabled) {
    SimCollider& c = collider(id);
    if (c.enabled == enabled) {
        return;
    }
    c.enabled = enabled;
    if (!enabled) {
        DropPairsOf(id);
    }
    if (c.body >= 0) {
        bodies_[c.body]->massDirty = true;
    }
    RefreshMembership(id);
}

// Pairs are dropped either way, because a stored pair remembers whether it was a trigger pair.
// Contact that persists starts again as an Enter of the new kind.
void PhysicsScene::SetColliderTrigger(int id, bool trigger) {
    SimCollider& c = collider(id);
    if (c.isTrigger == trigger) {
        return;
    }
    c.isTrigger = trigger;
    ++changes_;
    DropPairsOf(id);
    if (c.body >= 0) {
        bodies_[c.body]->massDirty = true;
    }
}

// The pose is relative to the body, or to the world when the collider has none. Moving a collider
// on its body shifts the centre of mass and the inertia, hence the dirty mark.
void PhysicsScene::SetColliderPose(int id, const btTransform& pose) {
    SimCollider& c = collider(id);
    c.pose = pose;
    c.poseIsIdentity = IsIdentity(pose);
    if (c.body >= 0) {
        bodies_[c.body]->massDirty = true;
    }
    UpdateColliderWorld(id);
}

// A bodyId of -1 detaches, and pose is then a world pose. Attaching to the same body again changes
// the pose alone and keeps the contacts.
void PhysicsScene::AttachCollider(int id, int bodyId, const btTransform& pose) {
    SimCollider& c = collider(id);
    if (c.body != bodyId) {
        DropPairsOf(id);
        if (c.body >= 0) {
            auto& list = bodies_[c.body]->colliders;
            list.erase(std::remove(list.begin(), list.end(), id), list.end());
            bodies_[c.body]->massDirty = true;
        }
        c.body = bodyId;
        if (bodyId >= 0) {
            bodies_[bodyId]->colliders.push_back(id);
            // Keeps the list in id order whatever the order of attachment, so the mass properties
            // are always gathered in the same sequence.
            std::sort(bodies_[bodyId]->colliders.begin(), bodies_[bodyId]->colliders.end());
        }
    }
    // Runs after c.body is set, and so also marks the new body's mass as dirty.
    SetColliderPose(id, pose);
}

// No pairs are touched: CandidatePairs reads the layer in each step, so a contact the new layer
// rules out ends with an Exit.
void PhysicsScene::SetColliderLayer(int id, int layer) {
    SimCollider& c = collider(id);
    if (c.layer != layer) {
        c.layer = layer;
        ++changes_;
    }
}

// Recomputes the world pose, the Bullet transform and the bounding box, in that order, since each
// is derived from the one before. It must follow any change to the collider's pose or shape or to
// its body's pose. poseOnly promises that the shape is unchanged; without that promise a sphere
// replaced by a larger one at the same spot would keep its small box.
void PhysicsScene::UpdateColliderWorld(int id, bool poseOnly) {
    SimCollider& c = *colliders_[id];
    ++changes_;
    const btVector3 before = c.worldPose.getOrigin();
    // Most colliders sit at their body's origin and most shapes need no offset: those products
    // are skipped (a product with the identity gives its other side).
    if (c.body >= 0) {
        const SimBody& b = *bodies_[c.body];
        const btTransform bodyPose(b.rotation, b.position);
        c.worldPose = c.poseIsIdentity ? bodyPose : bodyPose * c.pose;
        // Set without looking at the rotation, so on a body true means "may be turned"; a collider
        // without a body gets the exact answer.
        c.worldTurned = true;
    } else {
        c.worldPose = c.pose;
        c.worldTurned = !(c.pose.getBasis() == btMatrix3x3::getIdentity());
    }
    // Only a height field's shape is offset.
    if (c.shape == nullptr || c.shape->kind() != ShapeKind::HeightField ||
        IsIdentity(c.shape->bulletOffset())) {
        c.object->setWorldTransform(c.worldPose);
    } else {
        // The offset is applied in the collider's own space and reaches the Bullet object only;
        // worldPose remains the collider's true pose, which the narrowphase is given.
        c.object->setWorldTransform(c.worldPose * c.shape->bulletOffset());
    }
    // A sphere turned where it stands keeps its box (a rolling ball is turned every step).
    const bool sameBox = poseOnly && c.shape != nullptr && c.shape->kind() == ShapeKind::Sphere &&
                         c.worldPose.getOrigin() == before;
    // An object outside the world has no broadphase entry to update; RefreshMembership refreshes
    // the box when it enters.
    if (c.inWorld && !sameBox) {
        world_->updateSingleAabb(c.object.get());
    }
}

void PhysicsScene::UpdateBodyColliders(int id) {
    for (int c : bodies_[id]->colliders) {
        UpdateColliderWorld(c, true);
    }
}

// Brings inWorld in line with what the collider's state calls for, and may be called when nothing
// has changed. inWorld prevents an object from being added or removed twice.
void PhysicsScene::RefreshMembership(int id) {
    SimCollider& c = *colliders_[id];
    const bool wanted = c.alive && c.enabled && c.shape != nullptr;
    ++changes_;
    if (wanted && !c.inWorld) {
        world_->addCollisionObject(c.object.get());
        c.inWorld = true;
        world_->updateSingleAabb(c.object.get());
    } else if (!wanted && c.inWorld) {
        world_->removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
}

// Forgets the collider's contacts without sending Exit events. Bodies on the other side are woken,
// since what held them up may be gone; the collider's own body is not. Erasing in place keeps
// pairs_ sorted, as FindPair requires.
void PhysicsScene::DropPairsOf(int id) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id) {
            const int other = it->first.first == id ? it->first.second : it->first.first;
            if (ColliderAlive(other) && colliders_[other]->body >= 0) {
                WakeUp(colliders_[other]->body);
            }
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

// Stepping ------------------------------------------------------------------------------------

void PhysicsScene::Step(float dt) {
    // Events last until the next call, which clears them even when dt is not positive. Such a call
    // moves nothing and leaves forces and pairs_ as they were, and it spares Integrate a division
    // by zero.
    ++stepCount_;
    ++changes_;
    events_.clear();
    if (dt <= 0.0f) {
        return;
    }
    Integrate(dt);
    // With the null pair cache no pairs come out of this; it lets the broadphase tend its trees
    // before CandidatePairs walks them.
    broadphase_->calculateOverlappingPairs(dispatcher_.get());
    DetectSolveAndReport(dt);
    UpdateSleep(dt);
}

// Updates velocities first and then moves each body with the new velocity. Contacts have no part
// here; they correct velocity and position afterwards in SolveContacts.
void PhysicsScene::Integrate(float dt) {
    for (int id = 0; id < static_cast<int>(bodies_.size()); ++id) {
        if (!bodies_[id]) {
            continue;
        }
        SimBody& b = *bodies_[id];
        if (b.isKinematic) {
            // A kinematic body's velocity is measured from how far it was moved since the last
            // step: 0.1 units in 0.02 s gives 5 per second. The last pose may be overwritten only
            // after both velocities are taken.
            b.kinematicVelocity = (b.position - b.lastPosition) / dt;
            b.kinematicAngularVelocity = AngularVelocityBetween(b.lastRotation, b.rotation, dt);
            b.lastPosition = b.position;
            b.lastRotation = b.rotation;
            // Forces have no effect on a kinematic body; clearing them stops them from piling up
            // and striking at once when it turns dynamic.
            b.force = b.impulse = b.torque = b.angularImpulse = btVector3(0, 0, 0);
            continue;
        }
        if (b.sleeping) {
            continue;
        }
        // Must come before the inverse mass and inertia are read below.
        if (b.massDirty) {
            UpdateMassProperties(b);
        }
        const float inverseMass = b.InverseMass();
        const btVector3 g = b.useGravity ? gravity : btVector3(0, 0, 0);
        // Drag scales the result, impulses included: from rest under gravity of -9.81, with dt
        // 0.02 and drag 0.5, the velocity becomes -0.1962 * 0.99, about -0.194. The clamp matters
        // for heavy drag: 100 * 0.02 would give a factor of -1 and reverse the motion, where 0
        // stops it.
        b.velocity = (b.velocity + (g + b.force * inverseMass) * dt + b.impulse * inverseMass) *
                     std::max(0.0f, 1.0f - b.drag * dt);
        if (b.freezeRotation) {
            b.angularVelocity.setValue(0, 0, 0);
        } else {
            b.angularVelocity =
                (b.angularVelocity + b.InverseInertiaWorld() * (b.torque * dt + b.angularImpulse)) *
                std::max(0.0f, 1.0f - b.angularDrag * dt);
        }
        b.force = b.impulse = b.torque = b.angularImpulse = btVector3(0, 0, 0);
        if (!finite::IsFinite(b.velocity) || !finite::IsFinite(b.angularVelocity)) {
            // A velocity set so, or one that overflowed: the body stops where it is rather than
            // carry a NaN into the broadphase. Until this step the game can still read it back.
            Log::Error("A body's velocity is not finite; the body is stopped");
            b.velocity.setValue(0, 0, 0);
            b.angularVelocity.setValue(0, 0, 0);
        }

        const btVector3 from = b.position;
        btVector3 to = b.position + b.velocity * dt;
        b.sweepBlocked = false;
        if (continuousCollision) {
            btVector3 normal(0, 0, 0);
            // t is the part of the move that is free: from 0 to 4 with t = 0.25 the body stops at
            // 1. Its velocity is left for the contact response or StopBlockedBodies to correct.
            const float t = SweepBody(id, from, to, &normal);
            if (t < 1.0f) {
                to = from + (to - from) * t;
                // Without a usable normal there is no direction to remove velocity along, so the
                // body is not marked as blocked.
                b.sweepBlocked = !normal.fuzzyZero();
                b.sweepNormal = normal;
            }
        }
        b.position = to;
        const float spin = b.angularVelocity.length();
        if (spin > 0.0f) {
            // Turn about the centre of mass, not the body's origin.
            const btVector3 center = b.WorldCenterOfMass();
            // The turn is about a world axis, so it multiplies from the left; normalizing keeps
            // rounding errors from building up over many steps.
            b.rotation =
                (btQuaternion(b.angularVelocity / spin, spin * dt) * b.rotation).normalized();
            if (!b.centerOfMass.isZero()) {
                // Puts the origin where the centre of mass stays still. With the centre at local
                // (1, 0, 0) and the body at the origin, a half turn about z moves the body to (2,
                // 0, 0).
                b.position = center - quatRotate(b.rotation, b.centerOfMass);
            }
        }
        UpdateBodyColliders(id);
    }
}

// Lists the pairs whose boxes come within contactOffset of each other, lower id first. The result
// lives in scratch_ and is overwritten by the next call.
const std::vector<PhysicsScene::PairKey>& PhysicsScene::CandidatePairs() const {
    std::vector<PairKey>& pairs = scratch_.pairs;
    pairs.clear();
    std::vector<const btCollisionObject*>& found = scratch_.found;
    for (int i = 0; i < static_cast<int>(colliders_.size()); ++i) {
        // Colliders without a body do not search; they are found by those that have one, so two of
        // them are never paired.
        if (!colliders_[i] || !colliders_[i]->inWorld || colliders_[i]->body < 0) {
            continue;
        }
        const SimCollider& ci = *colliders_[i];
        const SimBody& bi = *bodies_[ci.body];
        const btBroadphaseProxy* proxy = ci.object->getBroadphaseHandle();
        const btVector3 grow(contactOffset, contactOffset, contactOffset);
        found.clear();
        broadphase::ForEachInBox(
            *broadphase_, proxy->m_aabbMin - grow, proxy->m_aabbMax + grow, &scratch_.nodes,
            [&found](const btCollisionObject* object) { found.push_back(object); });
        for (const btCollisionObject* object : found) {
            const int j = ColliderOf(object);
            if (j < 0 || j == i) {
                continue;
            }
            const SimCollider& cj = *colliders_[j];
            // Two colliders on bodies find each other, and the pair is taken from the lower id's
            // search: 3 and 7 are recorded at i = 3 and skipped at i = 7. If 3 has no body, 7 is
            // the only one searching and records it.
            if (cj.body == ci.body || (cj.body >= 0 && j < i)) {
                continue;
            }
            if (!LayersCollide(ci.layer, cj.layer)) {
                continue;
            }
            const bool trigger = ci.isTrigger || cj.isTrigger;
            const bool dynamicJ = cj.body >= 0 && bodies_[cj.body]->dynamic();
            // Two solids that contacts cannot move need no response, but a trigger reports
            // kinematic bodies as well.
            if (!trigger && !bi.dynamic() && !dynamicJ) {
                continue;
            }
            pairs.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    // The tree yields objects in an order of its own; sorting makes the order of contacts and
    // events depend on ids alone. ReportPairs relies on each pair appearing once.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

// One step's contacts in three phases: the touching pairs, the response, then the events.
void PhysicsScene::DetectSolveAndReport(float dt) {
    std::vector<PairKey>& frozen = scratch_.frozen;
    frozen.clear();
    DetectTouches(&frozen);
    SolveContacts(scratch_.touches, dt);
    // Reads the solverIndex that SolveContacts has just filled, to tell which bodies a contact has
    // answered.
    StopBlockedBodies();
    // Comes last because it replaces pairs_, which until then holds the previous step's contacts.
    ReportPairs(scratch_.touches, frozen);
}

void PhysicsScene::StopBlockedBodies() {
    // A body its sweep stopped against a surface normally touches that surface now, and the
    // contact's response turns its velocity. Where no contact answers (a sphere balanced on
    // the rim of an edge the contacts do not see), the body would keep its velocity into the
    // surface, gain a step of gravity each frame and never move again: it loses the part of its
    // velocity that runs into the surface instead.
    const std::vector<int>& solved = scratch_.solverIndex;
    for (int id = 0; id < static_cast<int>(bodies_.size()); ++id) {
        if (!bodies_[id] || !bodies_[id]->sweepBlocked || !bodies_[id]->dynamic()) {
            continue;
        }
        SimBody& b = *bodies_[id];
        b.sweepBlocked = false;
        // An index here means the body had an overlapping contact, and the solver has already set
        // its velocity.
        if (id < static_cast<int>(solved.size()) && solved[id] >= 0) {
            continue;
        }
        // Negative when the body moves against the normal. Velocity (3, -2, 0) on normal (0, 1, 0)
        // gives -2, and removing that part leaves (3, 0, 0), so sliding goes on.
        const float into = b.velocity.dot(b.sweepNormal);
        if (into < 0.0f) {
            b.velocity -= b.sweepNormal * into;
        }
    }
}

// The candidate pairs that touch this step, with the relative velocity before the response;
// `frozen` gains the pairs held as they were because both sides sleep.
void PhysicsScene::DetectTouches(std::vector<PairKey>* frozen) {
    std::vector<Touch>& touches = scratch_.touches;
    touches.clear();
    for (const PairKey& key : CandidatePairs()) {
        const SimCollider& ca = *colliders_[key.first];
        const SimCollider& cb = *colliders_[key.second];
        const bool activeA = ca.body >= 0 && BodyActive(ca.body);
        const bool activeB = cb.body >= 0 && BodyActive(cb.body);
        // A side without a body is never active. An inactive pair that was not already held is
        // ignored, so no contact begins between two resting sides.
        if (!activeA && !activeB) {
            // Asleep against something that does not move: the contact holds as it was.
            if (FindPair(key) != nullptr) {
                frozen->push_back(key);
            }
            continue;
        }
        const bool trigger = ca.isTrigger || cb.isTrigger;
        Touch touch{key, trigger, {}, {}};
        // Solids are also matched when merely within contactOffset, which keeps a resting contact
        // from flickering between Enter and Exit; SolveContacts passes over such points. A trigger
        // gets no margin and needs real overlap.
        Narrowphase::Collide(*ca.shape, ca.worldPose, *cb.shape, cb.worldPose,
                             trigger ? 0.0f : contactOffset, *world_, &touch.contacts);
        if (touch.contacts.count() == 0 || (trigger && touch.contacts.MaxDepth() <= 0.0f)) {
            continue;
        }
        const btVector3 va =
            ca.body >= 0 ? bodies_[ca.body]->ContactVelocity() : btVector3(0, 0, 0);
        const btVector3 vb =
            cb.body >= 0 ? bodies_[cb.body]->ContactVelocity() : btVector3(0, 0, 0);
        touch.relativeVelocity = vb - va;
        if (!trigger && touch.contacts.MaxDepth() > kWakeDepth) {
            // Something moving pushes into a sleeping body: wake it for this step's response.
            for (int bodyId : {ca.body, cb.body}) {
                // Pairs later in this loop already see the body as active; those frozen earlier
                // stay held until the next step.
                if (bodyId >= 0 && bodies_[bodyId]->sleeping) {
                    WakeUp(bodyId);
                }
            }
        }
        touches.push_back(touch);
    }
}

// Copies the bodies in overlapping contacts into a compact array, solves, and writes the results
// back. solverIndex maps a body id to its place in that array, or -1, and contactOwner maps each
// contact to the touch that receives its impulse.
void PhysicsScene::SolveContacts(std::vector<Touch>& touches, float dt) {
    // Response.
    std::vector<int>& solverIndex = scratch_.solverIndex;
    solverIndex.assign(bodies_.size(), -1);
    std::vector<ContactSolver::Body>& solverBodies = scratch_.solverBodies;
    solverBodies.clear();
    std::vector<ContactSolver::Contact>& contacts = scratch_.contacts;
    contacts.clear();
    std::vector<int>& contactOwner = scratch_.contactOwner;
    contactOwner.clear();
    // Adds a body on first use and returns the same place afterwards, so that all its contacts act
    // on one copy. A collider without a body gives -1.
    auto indexOf = [&](int bodyId) {
        if (bodyId < 0) {
            return -1;
        }
        if (solverIndex[bodyId] < 0) {
            const SimBody& b = *bodies_[bodyId];
            ContactSolver::Body sb;
            sb.velocity = b.ContactVelocity();
            sb.angularVelocity = b.ContactAngularVelocity();
            sb.inverseMass = b.InverseMass();
            sb.inverseInertia = b.InverseInertiaWorld();
            solverIndex[bodyId] = static_cast<int>(solverBodies.size());
            solverBodies.push_back(sb);
        }
        return solverIndex[bodyId];
    };
    for (size_t t = 0; t < touches.size(); ++t) {
        const Touch& touch = touches[t];
        if (touch.trigger || touch.contacts.MaxDepth() <= 0.0f) {
            continue;
        }
        const SimCollider& ca = *colliders_[touch.key.first];
        const SimCollider& cb = *colliders_[touch.key.second];
        const PhysicMaterial& ma = ca.Material();
        const PhysicMaterial& mb = cb.Material();
        const int a = indexOf(ca.body);
        const int b = indexOf(cb.body);
        for (int p = 0; p < touch.contacts.count(); ++p) {
            const ContactPointData& point = touch.contacts[p];
            // A touch may mix overlapping points with ones merely inside the margin; only the
            // former push.
            if (point.depth <= 0.0f) {
                continue;
            }
            ContactSolver::Contact c;
            c.a = a;
            c.b = b;
            c.point = point.point;
            c.normal = point.normal;
            c.depth = point.depth;
            // Arms are measured from the centre of mass, the point Integrate turns the body about.
            c.armA = ca.body >= 0 ? point.point - bodies_[ca.body]->WorldCenterOfMass()
                                  : btVector3(0, 0, 0);
            c.armB = cb.body >= 0 ? point.point - bodies_[cb.body]->WorldCenterOfMass()
                                  : btVector3(0, 0, 0);
            c.staticFriction = PhysicMaterial::Combine(ma.staticFriction, mb.staticFriction,
                                                       ma.frictionCombine, mb.frictionCombine);
            c.dynamicFriction = PhysicMaterial::Combine(ma.dynamicFriction, mb.dynamicFriction,
                                                        ma.frictionCombine, mb.frictionCombine);
            c.bounciness = PhysicMaterial::Combine(ma.bounciness, mb.bounciness, ma.bounceCombine,
                                                   mb.bounceCombine);
            contacts.push_back(c);
            contactOwner.push_back(static_cast<int>(t));
        }
    }
    if (!contacts.empty()) {
        ContactSolver solver;
        solver.Solve(solverBodies, contacts, bounceThreshold, solverIterations, dt);
        for (size_t i = 0; i < contacts.size(); ++i) {
            // Sums the impulses of a touch's points, friction included, into the one total its
            // event reports.
            touches[contactOwner[i]].impulse +=
                contacts[i].normal * contacts[i].normalImpulse + contacts[i].frictionImpulse;
        }
        for (int id = 0; id < static_cast<int>(bodies_.size()); ++id) {
            // Kinematic bodies take part in the solving, but their motion is not overwritten by
            // it.
            if (solverIndex[id] < 0 || !bodies_[id]->dynamic()) {
                continue;
            }
            SimBody& b = *bodies_[id];
            const ContactSolver::Body& sb = solverBodies[solverIndex[id]];
            b.velocity = sb.velocity;
            if (!b.freezeRotation) {
                b.angularVelocity = sb.angularVelocity;
            }
            // The shift moves the body without adding to its velocity. The colliders follow at
            // once, so that poses read after the step match.
            b.position += sb.positionShift;
            UpdateBodyColliders(id);
        }
    }
}

// Compares this step's pairs with pairs_. If (1,2) and (1,5) were held and (1,2) and (3,4) touch
// now, the events are Stay for (1,2), Exit for (1,5) and Enter for (3,4). Frozen pairs are carried
// over without an event.
void PhysicsScene::ReportPairs(const std::vector<Touch>& touches,
                               const std::vector<PairKey>& frozen) {
    // Events, in pair order.
    std::vector<PairEntry>& next = scratch_.nextPairs;
    next.clear();
    for (const PairKey& key : frozen) {
        const PairState* held = FindPair(key);
        next.emplace_back(key, held != nullptr ? *held : PairState{});
    }
    for (const Touch& touch : touches) {
        PairEvent e;
        e.phase = FindPair(touch.key) != nullptr ? ContactPhase::Stay : ContactPhase::Enter;
        e.trigger = touch.trigger;
        e.a = touch.key.first;
        e.b = touch.key.second;
        e.contacts = touch.contacts;
        e.relativeVelocity = touch.relativeVelocity;
        e.impulse = touch.impulse;
        events_.push_back(e);
        next.emplace_back(touch.key, PairState{touch.trigger});
    }
    // Frozen pairs and touches are both drawn from the candidate pairs, each once.
    std::sort(next.begin(), next.end(),
              [](const PairEntry& x, const PairEntry& y) { return x.first < y.first; });
    const auto inNext = [&next](const PairKey& key) {
        const auto it = std::lower_bound(
            next.begin(), next.end(), key,
            [](const PairEntry& entry, const PairKey& k) { return entry.first < k; });
        return it != next.end() && it->first == key;
    };
    for (const auto& [key, state] : pairs_) {
        if (inNext(key)) {
            continue;
        }
        PairEvent e;
        e.phase = ContactPhase::Exit;
        e.trigger = state.trigger;
        e.a = key.first;
        e.b = key.second;
        // Both colliders still exist, because destroying one drops its pairs from pairs_. The
        // velocities used for an Exit are those after the response.
        const SimCollider& ca = *colliders_[key.first];
        const SimCollider& cb = *colliders_[key.second];
        const btVector3 va =
            ca.body >= 0 ? bodies_[ca.body]->ContactVelocity() : btVector3(0, 0, 0);
        const btVector3 vb =
            cb.body >= 0 ? bodies_[cb.body]->ContactVelocity() : btVector3(0, 0, 0);
        e.relativeVelocity = vb - va;
        events_.push_back(e);
        // A trigger holds nothing up, so leaving one wakes nobody.
        if (!state.trigger) {
            // What held a sleeping body up has moved away from it.
            for (int bodyId : {ca.body, cb.body}) {
                if (bodyId >= 0 && bodies_[bodyId]->sleeping) {
                    WakeUp(bodyId);
                }
            }
        }
    }
    // Touches and exits each come in pair order; most steps have one of them only, and the sort
    // (which takes a buffer from the heap) is needed only when both interleave.
    const auto pairOrder = [](const PairEvent& x, const PairEvent& y) {
        return std::make_pair(x.a, x.b) < std::make_pair(y.a, y.b);
    };
    if (!std::is_sorted(events_.begin(), events_.end(), pairOrder)) {
        std::stable_sort(events_.begin(), events_.end(), pairOrder);
    }
    // The new list is in key order, as FindPair needs, and the old one's storage stays in scratch_
    // for the next step.
    pairs_.swap(next);
}

// Bisection, valid only while pairs_ is sorted by key. Returns null for a pair not held; the
// pointer is good until pairs_ next changes.
const PhysicsScene::PairState* PhysicsScene::FindPair(const PairKey& key) const {
    const auto it =
        std::lower_bound(pairs_.begin(), pairs_.end(), key,
                         [](const PairEntry& entry, const PairKey& k) { return entry.first < k; });
    return it != pairs_.end() && it->first == key ? &it->second : nullptr;
}

// Runs after the response, so the speed that gravity adds to a resting body has already been taken
// out by its contacts. Kinetic energy is taken per unit of mass, which lets one threshold suit
// light and heavy bodies: moving at 0.1 without spin gives 0.005.
void PhysicsScene::UpdateSleep(float dt) {
    for (int id = 0; id < static_cast<int>(bodies_.size()); ++id) {
        if (!bodies_[id] || !bodies_[id]->dynamic() || bodies_[id]->sleeping) {
            continue;
        }
        SimBody& b = *bodies_[id];
        // Keeps the division below finite for a body of zero mass.
        const float m = std::max(b.mass, 1e-7f);
        const btMatrix3x3 r(b.rotation);
        const btVector3 momentum = r * (b.inertiaLocal * (r.transpose() * b.angularVelocity));
        const float energy =
            0.5f * b.velocity.length2() + 0.5f * b.angularVelocity.dot(momentum) / m;
        if (energy < b.sleepThreshold) {
            b.lowEnergyTime += dt;
            // The low spell must be unbroken: with a sleepDelay of 0.5 and steps of 0.125 the body
            // sleeps on the fourth, and one livelier step in between starts the count again.
            if (b.lowEnergyTime >= sleepDelay) {
                Sleep(id);
            }
        } else {
            b.lowEnergyTime = 0.0f;
        }
    }
}

}  // namespace engine
