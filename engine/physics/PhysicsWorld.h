#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/QueryHit.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsQueries;
class PhysicsScene;
class Rigidbody;

// The physics of one engine world. After every component's fixed update of a fixed step it
// brings the simulation up to date with the transforms, steps it, writes the bodies back to their
// transforms and delivers the contact and trigger callbacks. With automatic simulation off the
// game steps it itself through Simulate, with the same results.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Made on first use.
    static PhysicsWorld& Of(World& world);
    static PhysicsWorld& Current();

    void OnFixedStepEnd() override;
    void Simulate(float dt);
    // Collider and body poses follow the transforms changed since the last step or query.
    void SyncTransforms();

    bool autoSimulation = true;
    bool queriesHitTriggers = true;

    PhysicsScene& scene() { return *scene_; }
    PhysicsQueries& queries() { return *queries_; }
    // The collider component behind a simulation collider, or null.
    Collider* ColliderOf(int simId) const;
    RaycastHit ToRaycastHit(const QueryHit& hit) const;

    // Registration by the components as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void ShapeChanged(Collider& collider);
    // One body's pose follows its transform, when that moved since the last sync.
    void SyncBodyPose(Rigidbody& body);

private:
    void SyncBody(Rigidbody& body);
    void SyncCollider(Collider& collider, bool resolveBody);
    Rigidbody* ResolveBody(const Collider& collider) const;
    void WriteBack();
    void Dispatch();

    std::unique_ptr<PhysicsScene> scene_;
    std::unique_ptr<PhysicsQueries> queries_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::uint64_t syncedEpoch_ = ~std::uint64_t{0};
    bool attachmentsDirty_ = true;
    bool shapesDirty_ = false;
    bool simulating_ = false;
};

}  // namespace engine
