/*
 * Keeps the components and the simulation in agreement and turns the simulation's pair events into
 * listener calls. A component registers through Add and holds an index into the scene, sim_, which
 * is -1 while it is not registered. Each step syncs transforms in, steps the scene, writes poses
 * out and dispatches, in that order. The synced copies on the components and the transform epoch
 * tell the game's moves from those physics wrote. Registration and ShapeChanged set dirty flags
 * that the next SyncTransforms settles. The lists hold plain pointers, so a component must be
 * removed before it dies.
 */
#include "engine/physics/PhysicsWorld.h"

#include <array>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/FiniteValues.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;
using finite::IsFinite;

namespace {

// Poses of colliders on moving bodies are recomputed from transforms that physics itself wrote;
// differences this small are rounding, not movement.
constexpr float kPoseTolerance = 1e-5f;

// Compares exactly at zero tolerance, and otherwise by distance and by angle. SyncCollider uses
// the exact form for colliders without a body, so that the smallest real move of theirs is passed
// on.
bool SamePose(const btTransform& a, const btTransform& b, float tolerance) {
    if (tolerance == 0.0f) {
        // Equal bases have equal rotations; only unequal ones need the conversion.
        return a.getOrigin() == b.getOrigin() &&
               (a.getBasis() == b.getBasis() || a.getRotation() == b.getRotation());
    }
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    // A quaternion and its negative are the same rotation, hence the inner fabs. For unit
    // quaternions the dot is the cosine of half the angle between them, so a tolerance of 1e-5
    // lets through a turn of about 0.5 degrees.
    return (a.getOrigin() - b.getOrigin()).length2() <= tolerance * tolerance &&
           std::fabs(std::fabs(qa.dot(qb)) - 1.0f) <= tolerance;
}

// One pair event, copied out of the scene before any listener runs. The colliders are held through
// Ref and not as ids, so Dispatch can ask again between callbacks whether they still exist.
struct Delivery {
    ContactPhase phase;
    bool trigger;
    Ref<Collider> a;
    Ref<Collider> b;
    ContactManifold contacts;
    Vector3 relativeVelocity;
    Vector3 impulse;
};

// Stops an exception at the listener that threw it: it is logged under the callback's name, the
// remaining listeners still get their calls, and Simulate still reaches the line that clears its
// flag.
template <class Call>
void Guarded(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(what) + ": unknown exception");
    }
}

// The objects whose components hear about a collider's contacts: its own, and its body's.
struct Audience {
    explicit Audience(Collider& collider) : objects{&collider.gameObject(), nullptr} {
        if (Rigidbody* body = collider.attachedRigidbody()) {
            // A body on the collider's own object adds nothing, or that object's listeners would
            // be called twice for one contact.
            if (&body->gameObject() != objects[0]) {
                objects[count++] = &body->gameObject();
            }
        }
    }
    SceneObject* const* begin() const { return objects.data(); }
    SceneObject* const* end() const { return objects.data() + count; }

    std::array<SceneObject*, 2> objects;
    // Objects in use, 1 or 2; end() depends on it, so the null second slot is not visited.
    std::size_t count = 1;
};

// Storage the callbacks of a step are delivered from, kept from step to step so that a steady
// step does not allocate. A callback that steps physics itself gets fresh storage.
struct DispatchScratch {
    std::vector<Delivery> deliveries;
    Collision collision;
    std::vector<ICollisionListener*> collisionListeners;
    std::vector<ITriggerListener*> triggerListeners;
    bool inUse = false;
};

DispatchScratch& SharedScratch() {
    thread_local DispatchScratch scratch;
    return scratch;
}

// Tells self's audience about other; Dispatch calls it once for each side of the pair. The
// temporary Audience lives for the whole loop, so the objects to visit are settled before the
// first callback runs, while their active state is read as each one's turn comes.
void DeliverTrigger(ContactPhase phase, Collider& self, Collider& other, DispatchScratch& scratch) {
    for (SceneObject* object : Audience(self)) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        object->GetComponents(scratch.triggerListeners);
        for (ITriggerListener* listener : scratch.triggerListeners) {
            // The listener before may have taken self out of the simulation or destroyed other, so
            // both are checked ahead of each call and not once per object.
            if (self.simId() < 0 || !other.IsAlive()) {
                return;
            }
            switch (phase) {
                case ContactPhase::Enter:
                    Guarded("OnTriggerEnter", [&] { listener->OnTriggerEnter(other); });
                    break;
                case ContactPhase::Stay:
                    Guarded("OnTriggerStay", [&] { listener->OnTriggerStay(other); });
                    break;
                case ContactPhase::Exit:
                    Guarded("OnTriggerExit", [&] { listener->OnTriggerExit(other); });
                    break;
            }
        }
    }
}

// Fills the one shared Collision from self's point of view and hands it to each listener in self's
// audience. It is refilled for the next delivery, so its contents hold only for the length of the
// callback.
void DeliverCollision(const Delivery& d, Collider& self, Collider& other, bool flip,
                      DispatchScratch& scratch) {
    Collision& collision = scratch.collision;
    collision.contacts.clear();
    collision.SetOther(&other);
    // The event stores its vectors for side a. Side b gets them negated: a normal of (0, 1, 0) for
    // a becomes (0, -1, 0) for b, and velocity and impulse turn with it.
    const float sign = flip ? -1.0f : 1.0f;
    collision.relativeVelocity = d.relativeVelocity * sign;
    collision.impulse = d.impulse * sign;
    for (int i = 0; i < d.contacts.count(); ++i) {
        ContactPoint point;
        point.point = FromBt(d.contacts[i].point);
        point.normal = FromBt(d.contacts[i].normal * sign);
        // Depth counts overlap as positive and separation counts it as negative: a depth of 0.02
        // is reported as -0.02. It is the same for both sides, so it takes no sign flip.
        point.separation = -d.contacts[i].depth;
        point.thisCollider = &self;
        point.otherCollider = &other;
        collision.contacts.push_back(point);
    }
    for (SceneObject* object : Audience(self)) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        object->GetComponents(scratch.collisionListeners);
        for (ICollisionListener* listener : scratch.collisionListeners) {
            if (self.simId() < 0 || !other.IsAlive()) {
                return;
            }
            switch (d.phase) {
                case ContactPhase::Enter:
                    Guarded("OnCollisionEnter", [&] { listener->OnCollisionEnter(collision); });
                    break;
                case ContactPhase::Stay:
                    Guarded("OnCollisionStay", [&] { listener->OnCollisionStay(collision); });
                    break;
                case ContactPhase::Exit:
                    Guarded("OnCollisionExit", [&] { listener->OnCollisionExit(collision); });
                    break;
            }
        }
    }
}

}  // namespace

// The queries are built on the scene, so scene_ has to stay declared before queries_: members are
// constructed in that order and destroyed in the reverse one.
PhysicsWorld::PhysicsWorld()
    : scene_(std::make_unique<PhysicsScene>()),
      queries_(std::make_unique<PhysicsQueries>(*scene_)) {}

// Components may outlive their world, so they are cut loose here. With sim_ at -1 a later Remove
// returns at once and does not reach for a scene that is gone.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->sim_ = -1;
        c->physics_ = nullptr;
        c->body_ = nullptr;
    }
    // The simulated state goes back to offline_ while sim_ still indexes the scene, so it has to
    // be copied before sim_ is reset.
    for (Rigidbody* b : bodies_) {
        *b->offline_ = scene_->body(b->sim_);
        b->sim_ = -1;
        b->physics_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.GetOrAddSystem<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Current() {
    return Of(World::Current());
}

void PhysicsWorld::OnFixedStepEnd() {
    if (autoSimulation) {
        Simulate(Time::fixedDeltaTime());
    }
}

// The order matters: the step must see the game's latest moves, and the callbacks must find
// transforms that already show the result of the step. The flag stays up through Dispatch, so a
// callback that tries to step this same world is refused with an error.
void PhysicsWorld::Simulate(float dt) {
    if (simulating_) {
        Log::Error("Physics cannot be stepped from inside its own callbacks");
        return;
    }
    simulating_ = true;
    SyncTransforms();
    scene_->Step(dt);
    WriteBack();
    Dispatch();
    simulating_ = false;
}

// Reads back the component that Add handed to CreateCollider. The alive test comes first because
// an id taken from an event or a query hit may belong to a collider destroyed since.
Collider* PhysicsWorld::ColliderOf(int simId) const {
    if (!scene_->ColliderAlive(simId)) {
        return nullptr;
    }
    return static_cast<Collider*>(scene_->collider(simId).user);
}

RaycastHit PhysicsWorld::ToRaycastHit(const QueryHit& hit) const {
    RaycastHit out;
    out.point = FromBt(hit.point);
    out.normal = FromBt(hit.normal);
    out.distance = hit.distance;
    out.collider = ColliderOf(hit.collider);
    out.triangleIndex = hit.triangleIndex;
    out.barycentricCoordinate = FromBt(hit.barycentric);
    out.textureCoord = Vector2(hit.uv[0], hit.uv[1]);
    out.textureCoord2 = Vector2(hit.uv2[0], hit.uv2[1]);
    return out;
}

// Registration -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    // Already registered; a second Add changes nothing.
    if (collider.sim_ >= 0) {
        return;
    }
    collider.physics_ = this;
    collider.sim_ = scene_->CreateCollider(nullptr, &collider);
    // The dirty shape and the layer of -1 make the SyncCollider call below build the shape and
    // pass on the layer, whatever the collider held from an earlier registration.
    collider.shapeDirty_ = true;
    collider.body_ = nullptr;
    collider.resolvedParent_ = nullptr;
    collider.layer_ = -1;
    SimCollider& sim = scene_->collider(collider.sim_);
    sim.material = collider.material_;
    scene_->SetColliderTrigger(collider.sim_, collider.isTrigger_);
    colliders_.push_back(&collider);
    attachmentsDirty_ = true;
    SyncCollider(collider, true);
}

// Does nothing for a collider that is not registered. The scene's collider is destroyed first,
// since its index is lost once sim_ is reset.
void PhysicsWorld::Remove(Collider& collider) {
    if (collider.sim_ < 0) {
        return;
    }
    scene_->DestroyCollider(collider.sim_);
    collider.sim_ = -1;
    collider.physics_ = nullptr;
    collider.body_ = nullptr;
    std::erase(colliders_, &collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.sim_ >= 0) {
        return;
    }
    body.physics_ = this;
    body.sim_ = scene_->CreateBody(&body);
    SimBody& sim = scene_->body(body.sim_);
    // Settings and velocities held while the body was out of the simulation are carried in. The
    // kinematic state goes through the scene's own setter and not by a plain field write.
    const SimBody& settings = *body.offline_;
    sim.mass = settings.mass;
    sim.drag = settings.drag;
    sim.angularDrag = settings.angularDrag;
    sim.sleepThreshold = settings.sleepThreshold;
    sim.useGravity = settings.useGravity;
    sim.freezeRotation = settings.freezeRotation;
    sim.velocity = settings.velocity;
    sim.angularVelocity = settings.angularVelocity;
    scene_->SetBodyKinematic(body.sim_, settings.isKinematic);
    const Transform& t = body.transform();
    body.syncedPosition_ = t.position();
    body.syncedRotation_ = t.rotation();
    scene_->SetBodyPose(body.sim_, ToBt(body.syncedPosition_), ToBt(body.syncedRotation_));
    // The last pose starts equal to the current one, so that placing the body does not count as
    // movement.
    sim.lastPosition = sim.position;
    sim.lastRotation = sim.rotation;
    bodies_.push_back(&body);
    // Colliders already registered under this body may now belong to it; the next SyncTransforms
    // resolves them all again.
    attachmentsDirty_ = true;
}

// Undoes Add and keeps the body's state in offline_ for the next registration. Colliders and state
// are read out before DestroyBody, while the index is still valid.
void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.sim_ < 0) {
        return;
    }
    for (Collider* c : colliders_) {
        if (c->body_ == &body) {
            // pose_ is relative to the body while there is one and in world space otherwise.
            // Losing the body changes its meaning, so the world pose is stored in its place.
            c->body_ = nullptr;
            *c->pose_ = scene_->collider(c->sim_).worldPose;
        }
    }
    *body.offline_ = scene_->body(body.sim_);
    // The list holds collider ids of this scene, which mean nothing once the body has left it.
    body.offline_->colliders.clear();
    scene_->DestroyBody(body.sim_);
    body.sim_ = -1;
    body.physics_ = nullptr;
    std::erase(bodies_, &body);
    attachmentsDirty_ = true;
}

// Only marks the shape; it is rebuilt at the next sync, so several changes in between cost one
// rebuild. The world's own flag is needed too, because a shape can change without any transform
// moving, and SyncTransforms would then return early.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    collider.shapeDirty_ = true;
    shapesDirty_ = true;
}

// Transforms in and out -----------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Read before the loops: if a transform changes while they run, as when SyncBody puts one
    // back, the stored epoch is already old and the next call looks again.
    const std::uint64_t epoch = TransformEpoch();
    if (epoch == syncedEpoch_ && !attachmentsDirty_ && !shapesDirty_) {
        return;
    }
    // Bodies go first, because a collider's pose is computed relative to its body's transform and
    // SyncBody may still have to restore that transform.
    for (Rigidbody* b : bodies_) {
        SyncBody(*b);
    }
    // A move touches only the colliders under the moved transform; a body added or removed may
    // change what any collider is attached to, so that syncs them all.
    const bool resolve = attachmentsDirty_;
    for (Collider* c : colliders_) {
        if (resolve || c->shapeDirty_ ||
            c->gameObject().transform().hierarchyChangeStamp() > c->syncedStamp_) {
            SyncCollider(*c, resolve);
        }
    }
    attachmentsDirty_ = false;
    shapesDirty_ = false;
    syncedEpoch_ = epoch;
}

// Moves the body alone. The synced epoch is left as it was, so a later SyncTransforms still brings
// the colliders up to date. The body must be registered, since SyncBody uses its index unchecked.
void PhysicsWorld::SyncBodyPose(Rigidbody& body) {
    SyncBody(body);
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    const Transform& t = body.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    // An exact comparison works because WriteBack stores what the transform itself returned. NaN
    // is unequal even to itself, so it gets past this test and reaches the one below.
    if (position == body.syncedPosition_ && rotation == body.syncedRotation_) {
        return;
    }
    if (!IsFinite(position) || !IsFinite(rotation)) {
        // The body stays where it was, and so does its transform.
        Log::Error("The transform of body '" + body.gameObject().name() +
                   "' is not finite; it is put back");
        body.transform().SetPositionAndRotation(body.syncedPosition_, body.syncedRotation_);
        // Read back and not assumed: the transform may return slightly rounded values, and the
        // next comparison must find them equal.
        body.syncedPosition_ = body.transform().position();
        body.syncedRotation_ = body.transform().rotation();
        return;
    }
    scene_->SetBodyPose(body.sim_, ToBt(position), ToBt(rotation));
    body.syncedPosition_ = position;
    body.syncedRotation_ = rotation;
}

// Finds the nearest body, going from the collider's own object up through its parents. Bodies not
// registered with this world are passed over, so a disabled body on the parent lets one on the
// grandparent take the collider. Null means the collider stands on its own.
Rigidbody* PhysicsWorld::ResolveBody(const Collider& collider) const {
    for (const SceneObject* o = &collider.gameObject(); o != nullptr; o = o->parent()) {
        for (Rigidbody* body : o->GetComponents<Rigidbody>()) {
            if (body->sim_ >= 0 && body->physics_ == this) {
                return body;
            }
        }
    }
    return nullptr;
}

// Brings shape, layer, attachment and pose up to date, each only if it changed. With resolveBody
// set, the search for the body is made even if the parent is the same.
void PhysicsWorld::SyncCollider(Collider& c, bool resolveBody) {
    const SceneObject& object = c.gameObject();
    const Transform& t = object.transform();
    const Vector3 scale = t.lossyScale();
    // A collider on its body's own object sits on the body at its centre whichever way the body
    // is moved or turned: with its shape, scale, layer and parent as they were, there is nothing
    // to sync (the body itself is synced first).
    if (!resolveBody && !c.shapeDirty_ && !c.poseRefused_ && c.body_ != nullptr &&
        &c.body_->gameObject() == &object && object.parent() == c.resolvedParent_ &&
        object.layer() == c.layer_ && scale == c.builtScale_ &&
        scene_->collider(c.sim_).body == c.body_->sim_) {
        // Stamped although nothing was sent, so that SyncTransforms passes this collider by until
        // its hierarchy changes again.
        c.syncedStamp_ = object.world().transformEpoch;
        return;
    }
    const Vector3 center = t.TransformPoint(c.LocalCenter());
    if (!IsFinite(scale) || !IsFinite(center) || !IsFinite(t.rotation())) {
        // Kept as last synced, rather than a NaN box in the broadphase.
        if (!c.poseRefused_) {
            Log::Error("The transform of collider '" + object.name() +
                       "' is not finite; the collider stays where it was");
            // Logs once per spell of bad values and not at each sync. The stamp and the dirty
            // shape are left alone, so the collider is tried again, and the flag also keeps it off
            // the shortcut above.
            c.poseRefused_ = true;
        }
        return;
    }
    c.poseRefused_ = false;
    c.syncedStamp_ = object.world().transformEpoch;
    // The scale is built into the shape, so a change of scale needs a new shape just as an edited
    // one does.
    if (c.shapeDirty_ || scale != c.builtScale_) {
        scene_->SetColliderShape(c.sim_, c.BuildShape(scale));
        c.builtScale_ = scale;
        c.shapeDirty_ = false;
    }
    if (object.layer() != c.layer_) {
        c.layer_ = object.layer();
        scene_->SetColliderLayer(c.sim_, c.layer_);
    }
    const void* parent = object.parent();
    bool reattach = false;
    if (resolveBody || parent != c.resolvedParent_) {
        Rigidbody* body = ResolveBody(c);
        c.resolvedParent_ = parent;
        if (body != c.body_) {
            c.body_ = body;
            reattach = true;
        }
    }
    const btTransform world = ToBt(center, t.rotation());
    btTransform pose = world;
    float tolerance = 0.0f;
    if (c.body_ != nullptr) {
        const Transform& bt = c.body_->transform();
        // The collider's pose in its body's frame. With no rotation, a body at (10, 0, 0) and a
        // collider centre at (12, 1, 0) give (2, 1, 0), which stays the same as the two move
        // together.
        pose = ToBt(bt.position(), bt.rotation()).inverse() * world;
        tolerance = kPoseTolerance;
    }
    // The second test catches a scene whose attachment differs from body_ even though the search
    // found no new body; -1 stands for no body.
    if (reattach || scene_->collider(c.sim_).body != (c.body_ ? c.body_->sim_ : -1)) {
        scene_->AttachCollider(c.sim_, c.body_ ? c.body_->sim_ : -1, pose);
        *c.pose_ = pose;
    } else if (!SamePose(pose, *c.pose_, tolerance)) {
        // pose_ changes only along with the scene, so differences are measured from the last pose
        // sent. Many tiny moves therefore add up until they pass the tolerance, and are not lost
        // one by one.
        scene_->SetColliderPose(c.sim_, pose);
        *c.pose_ = pose;
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        const SimBody& sim = scene_->body(b->sim_);
        // A kinematic body is led by its transform, so nothing is written back to it.
        if (sim.isKinematic) {
            continue;
        }
        const Vector3 position = FromBt(sim.position);
        const Quaternion rotation = FromBt(sim.rotation);
        // A body that fell asleep in this step still moved in it; one long asleep has not.
        if (sim.sleeping && position == b->syncedPosition_ && rotation == b->syncedRotation_) {
            continue;
        }
        Transform& t = b->transform();
        t.SetPositionAndRotation(position, rotation);
        // Stores what the transform returns, which may be rounded, so that the next SyncBody does
        // not take physics' own write for a move by the game.
        b->syncedPosition_ = t.position();
        b->syncedRotation_ = t.rotation();
    }
    // Counts the writes above as synced, so they alone do not cause a new sync. Callbacks run
    // after this, and a transform they move makes the epoch newer again.
    syncedEpoch_ = TransformEpoch();
}

// Callbacks -----------------------------------------------------------------------------------

void PhysicsWorld::Dispatch() {
    // The shared storage is already in use when a callback of one world steps another on the same
    // thread. Reusing it would overwrite the deliveries and listener lists the outer loops are
    // still walking.
    DispatchScratch& shared = SharedScratch();
    DispatchScratch fresh;
    DispatchScratch& scratch = shared.inUse ? fresh : shared;
    scratch.inUse = true;
    struct Release {
        DispatchScratch& scratch;
        ~Release() { scratch.inUse = false; }
    } release{scratch};
    std::vector<Delivery>& deliveries = scratch.deliveries;
    deliveries.clear();
    // All events are copied before the first callback, which may add or remove colliders or
    // otherwise change the scene.
    for (const PairEvent& e : scene_->events()) {
        deliveries.push_back(Delivery{e.phase, e.trigger, Ref<Collider>(ColliderOf(e.a)),
                                      Ref<Collider>(ColliderOf(e.b)), e.contacts,
                                      FromBt(e.relativeVelocity), FromBt(e.impulse)});
    }
    for (const Delivery& d : deliveries) {
        Collider* a = d.a.get();
        Collider* b = d.b.get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        if (d.trigger) {
            DeliverTrigger(d.phase, *a, *b, scratch);
            // The first side's listeners may have destroyed either collider, so both are looked up
            // again before the second side is told.
            if (d.b.get() != nullptr && d.a.get() != nullptr) {
                DeliverTrigger(d.phase, *b, *a, scratch);
            }
        } else {
            DeliverCollision(d, *a, *b, false, scratch);
            if (d.b.get() != nullptr && d.a.get() != nullptr) {
                DeliverCollision(d, *b, *a, true, scratch);
            }
        }
    }
}

}  // namespace engine
