#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

// Walks of the broadphase's two trees for the queries a step asks many times: the ball's rays,
// its contact candidates and its sweep. Each walk visits the trees' nodes in the order the
// broadphase's own tests do, with storage the caller keeps, so that a steady step neither
// allocates nor pays the broadphase's per-call set-up.
namespace engine::broadphase {

// The scene's broadphase is a pair of dynamic trees (PhysicsScene makes it so).
inline const btDbvtBroadphase& Trees(const btBroadphaseInterface& broadphase) {
    return static_cast<const btDbvtBroadphase&>(broadphase);
}

// Calls visit(const btCollisionObject*) for each proxy whose box passes `meets`, a test of a
// node's box (btDbvtVolume).
template <class Meets, class Visit>
void Walk(const btBroadphaseInterface& broadphase, std::vector<const btDbvtNode*>* nodes,
          Meets&& meets, Visit&& visit) {
    for (const btDbvt& tree : Trees(broadphase).m_sets) {
        if (tree.m_root == nullptr) {
            continue;
        }
        nodes->clear();
        nodes->push_back(tree.m_root);
        while (!nodes->empty()) {
            const btDbvtNode* node = nodes->back();
            nodes->pop_back();
            if (!meets(node->volume)) {
                continue;
            }
            if (node->isinternal()) {
                nodes->push_back(node->childs[0]);
                nodes->push_back(node->childs[1]);
            } else {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
        }
    }
}

// Every proxy whose box overlaps [lo, hi] (touching counts, as in the broadphase's own test).
template <class Visit>
void ForEachInBox(const btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi,
                  std::vector<const btDbvtNode*>* nodes, Visit&& visit) {
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    Walk(
        broadphase, nodes, [&box](const btDbvtVolume& v) { return Intersect(v, box); },
        std::forward<Visit>(visit));
}

// Every proxy whose box, grown by `slack`, the segment from `from` along a unit direction (given
// by its inverse, large where the direction is zero) meets within `length`.
template <class Visit>
void ForEachAlongSegment(const btBroadphaseInterface& broadphase, const btVector3& from,
                         const btVector3& inverse, float length, float slack,
                         std::vector<const btDbvtNode*>* nodes, Visit&& visit) {
    const auto meets = [&](const btDbvtVolume& v) {
        float enter = 0.0f;
        float leave = length;
        for (int i = 0; i < 3; ++i) {
            float near = (v.Mins()[i] - slack - from[i]) * inverse[i];
            float far = (v.Maxs()[i] + slack - from[i]) * inverse[i];
            if (near > far) {
                std::swap(near, far);
            }
            enter = std::max(enter, near);
            leave = std::min(leave, far);
            if (enter > leave) {
                return false;
            }
        }
        return true;
    };
    Walk(broadphase, nodes, meets, std::forward<Visit>(visit));
}

}  // namespace engine::broadphase
