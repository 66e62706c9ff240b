#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Assert.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/PairEvent.h"
#include "engine/physics/SimBody.h"
#include "engine/physics/SimCollider.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionWorld;
class btOverlappingPairCache;
struct btDbvtNode;

namespace engine {

// The simulation of one physics world: colliders kept in Bullet's collision world, and bodies
// that it steps itself. One step integrates every awake dynamic body
//   v <- (v + (g + sum F / m) dt + sum J / m) * max(0, 1 - drag dt)
//   w <- (w + I^-1 (sum T dt + sum L)) * max(0, 1 - angularDrag dt)
//   p <- p + v dt
// with a sphere sweep against static geometry for fast bodies, then finds the contacts of every
// collider pair, solves them, and lists what began, went on and ended as events.
class PhysicsScene {
public:
    static constexpr int kLayerCount = 32;

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    btVector3 gravity{0.0f, -9.81f, 0.0f};
    // Normal approach speed below which contacts do not bounce.
    float bounceThreshold = 2.0f;
    // Colliders closer than this count as touching.
    float contactOffset = 0.002f;
    // How long a body's energy must stay below its threshold before it sleeps.
    float sleepDelay = 0.4f;
    int solverIterations = 8;
    bool continuousCollision = true;

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    int CreateBody(void* user);
    // Its colliders stay, as static colliders at their current world pose.
    void DestroyBody(int body);
    SimBody& body(int id) {
        ENGINE_ASSERT(BodyAlive(id));
        return *bodies_[static_cast<std::size_t>(id)];
    }
    const SimBody& body(int id) const {
        ENGINE_ASSERT(BodyAlive(id));
        return *bodies_[static_cast<std::size_t>(id)];
    }
    int bodyCapacity() const { return static_cast<int>(bodies_.size()); }
    bool BodyAlive(int id) const {
        return id >= 0 && id < static_cast<int>(bodies_.size()) && bodies_[id] != nullptr;
    }

    void SetBodyPose(int body, const btVector3& position, const btQuaternion& rotation);
    void SetBodyVelocity(int body, const btVector3& velocity);
    void SetBodyAngularVelocity(int body, const btVector3& angularVelocity);
    void SetBodyKinematic(int body, bool kinematic);
    void AddForce(int body, const btVector3& force);
    void AddImpulse(int body, const btVector3& impulse);
    void AddTorque(int body, const btVector3& torque);
    void AddAngularImpulse(int body, const btVector3& impulse);
    void WakeUp(int body);
    void Sleep(int body);
    // Mass or collider layout changed: inertia is recomputed before the next integration.
    void MassChanged(int body);
    // World-space inertia tensor (zero when rotation is frozen or the body is kinematic).
    btMatrix3x3 InertiaWorld(int body);

    int CreateCollider(std::shared_ptr<const CollisionShape> shape, void* user);
    void DestroyCollider(int collider);
    SimCollider& collider(int id) {
        ENGINE_ASSERT(ColliderAlive(id));
        return *colliders_[static_cast<std::size_t>(id)];
    }
    const SimCollider& collider(int id) const {
        ENGINE_ASSERT(ColliderAlive(id));
        return *colliders_[static_cast<std::size_t>(id)];
    }
    int colliderCapacity() const { return static_cast<int>(colliders_.size()); }
    bool ColliderAlive(int id) const {
        return id >= 0 && id < static_cast<int>(colliders_.size()) && colliders_[id] != nullptr;
    }
    // The collider behind one of Bullet's objects, or -1.
    int ColliderOf(const btCollisionObject* object) const {
        if (object == nullptr) {
            return -1;
        }
        const int id = object->getUserIndex();
        return ColliderAlive(id) && colliders_[id]->object.get() == object ? id : -1;
    }

    void SetColliderShape(int collider, std::shared_ptr<const CollisionShape> shape);
    void SetColliderEnabled(int collider, bool enabled);
    void SetColliderTrigger(int collider, bool trigger);
    // World pose when static, pose in the body's frame when attached.
    void SetColliderPose(int collider, const btTransform& pose);
    // body -1 detaches; pose as for SetColliderPose.
    void AttachCollider(int collider, int body, const btTransform& pose);

    void Step(float dt);
    const std::vector<PairEvent>& events() const { return events_; }
    std::uint64_t stepCount() const { return stepCount_; }
    // Changes with every step and with every change of what queries see (a collider made,
    // removed, moved, reshaped, switched, re-layered): equal counts mean equal answers.
    std::uint64_t changeCount() const { return changes_; }
    void SetColliderLayer(int collider, int layer);

    btCollisionWorld& world() { return *world_; }
    const btCollisionWorld& world() const { return *world_; }

private:
    using PairKey = std::pair<int, int>;
    struct PairState {
        bool trigger = false;
    };
    // A pair touching this step: its contacts, the relative velocity before the response and the
    // impulse the response gave it.
    struct Touch {
        PairKey key;
        bool trigger;
        ContactManifold contacts;
        btVector3 relativeVelocity;
        btVector3 impulse{0, 0, 0};
    };

    // poseOnly: only the collider's body moved (its shape and pose on the body are as they were).
    void UpdateColliderWorld(int collider, bool poseOnly = false);
    void UpdateBodyColliders(int body);
    void RefreshMembership(int collider);
    void UpdateMassProperties(SimBody& body);
    void DropPairsOf(int collider);
    bool BodyActive(int body) const;

    void Integrate(float dt);
    float SweepBody(int body, const btVector3& from, const btVector3& to,
                    btVector3* normal = nullptr) const;
    // Into scratch_.pairs; valid until the next call.
    const std::vector<PairKey>& CandidatePairs() const;
    void DetectSolveAndReport(float dt);
    void StopBlockedBodies();
    // Into scratch_.touches and *frozen.
    void DetectTouches(std::vector<PairKey>* frozen);
    void SolveContacts(std::vector<Touch>& touches, float dt);
    void ReportPairs(const std::vector<Touch>& touches, const std::vector<PairKey>& frozen);
    void UpdateSleep(float dt);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlappingPairCache> pairCache_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;

    std::vector<std::unique_ptr<SimBody>> bodies_;
    std::vector<int> freeBodies_;
    std::vector<std::unique_ptr<SimCollider>> colliders_;
    std::vector<int> freeColliders_;
    std::array<std::uint32_t, kLayerCount> layerMatrix_{};

    // The pairs touching after the last step, sorted by key (a flat table: a steady step
    // rebuilds it in kept storage instead of allocating a node per pair).
    using PairEntry = std::pair<PairKey, PairState>;
    std::vector<PairEntry> pairs_;
    const PairState* FindPair(const PairKey& key) const;
    std::vector<PairEvent> events_;
    std::uint64_t stepCount_ = 0;
    std::uint64_t changes_ = 0;

    // Storage a step works in, kept from step to step so that a steady step does not allocate.
    struct StepScratch {
        std::vector<const btCollisionObject*> found;
        std::vector<const btDbvtNode*> nodes;
        std::vector<const btCollisionObject*> swept;
        std::vector<PairKey> pairs;
        std::vector<Touch> touches;
        std::vector<PairKey> frozen;
        std::vector<int> solverIndex;
        std::vector<ContactSolver::Body> solverBodies;
        std::vector<ContactSolver::Contact> contacts;
        std::vector<int> contactOwner;
        std::vector<PairEntry> nextPairs;
    };
    mutable StepScratch scratch_;
};

}  // namespace engine
