/*
 * Compares a template walk over Bullet's dynamic tree broadphase with the broadphase's own box
 * test. It fills the trees with 300 boxes, asks both for the contents of 200 random boxes, and
 * requires equal lists, order included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/BroadphaseWalk.h"

namespace engine::test {
namespace {

// Gathers hits in the order reported. The client object is the pointer that was handed to
// createProxy.
class Collect : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> found;
};

// The walk finds what the broadphase's own box test finds, in the same order, also when the tree
// is deeper than the walk's stack array (a row of boxes added end to end makes a deep tree).
TEST(BroadphaseWalk, FindsWhatTheBroadphaseFindsInItsOrderAtAnyDepth) {
    // Records no pairs, since the queries need just the trees; it must outlive the broadphase.
    btNullPairCache pairs;
    btDbvtBroadphase broadphase(&pairs);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::uint32_t seed = 7;
    // A fixed seed makes a failure repeatable. The upper 24 bits of the wrapping product become a
    // fraction from 0 to below 1, which a float holds exactly.
    const auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 300; ++i) {
        auto object = std::make_unique<btCollisionObject>();
        const btVector3 at = i < 150 ? btVector3(static_cast<float>(i), 0, 0)
                                     : btVector3(next(-50, 200), next(-20, 20), next(-20, 20));
        // Neighbours in the row stand 1 apart and are 1.2 wide, so they overlap by 0.2.
        const btVector3 half(0.6f, 0.5f, 0.5f);
        object->setBroadphaseHandle(
            broadphase.createProxy(at - half, at + half, 0, object.get(), 1, -1, nullptr));
        objects.push_back(std::move(object));
    }
    // Shared by both walks in all queries, so leftovers from one must not affect the next.
    std::vector<const btDbvtNode*> nodes;
    for (int q = 0; q < 200; ++q) {
        // The extents added are not negative, so hi never lies below lo.
        const btVector3 lo(next(-60, 200), next(-25, 25), next(-25, 25));
        const btVector3 hi = lo + btVector3(next(0, 40), next(0, 10), next(0, 10));
        Collect expected;
        broadphase.aabbTest(lo, hi, expected);
        std::vector<const btCollisionObject*> shallow;
        // Room for two nodes forces the walk past its stack array; the second call uses the
        // default size.
        broadphase::ForEachInBox<2>(broadphase, lo, hi, &nodes,
                                    [&](const btCollisionObject* o) { shallow.push_back(o); });
        std::vector<const btCollisionObject*> usual;
        broadphase::ForEachInBox(broadphase, lo, hi, &nodes,
                                 [&](const btCollisionObject* o) { usual.push_back(o); });
        ASSERT_EQ(shallow, expected.found) << "box " << q;
        ASSERT_EQ(usual, expected.found) << "box " << q;
    }
    for (auto& object : objects) {
        // Proxies belong to the broadphase and go back while the objects holding their handles
        // still exist.
        broadphase.destroyProxy(object->getBroadphaseHandle(), nullptr);
    }
}

}  // namespace
}  // namespace engine::test
