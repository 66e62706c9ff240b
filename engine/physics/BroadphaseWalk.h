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
// The nodes still to visit sit in a small array on the stack; a tree deeper than that goes on in
// the caller's kept storage, which then holds the newest of them.
template <int kNear = 64, class Meets, class Visit>
void Walk(const btBroadphaseInterface& broadphase, std::vector<const btDbvtNode*>* nodes,
          Meets&& meets, Visit&& visit) {
    const btDbvtNode* near[kNear];
    for (const btDbvt& tree : Trees(broadphase).m_sets) {
        if (tree.m_root == nullptr) {
            continue;
        }
        nodes->clear();
        int depth = 0;
        near[depth++] = tree.m_root;
        const auto push = [&](const btDbvtNode* node) {
            if (depth < kNear) {
                near[depth++] = node;
            } else {
                nodes->push_back(node);
            }
        };
        while (depth > 0) {
            const btDbvtNode* node = nullptr;
            if (!nodes->empty()) {
                node = nodes->back();
                nodes->pop_back();
            } else {
                node = near[--depth];
            }
            if (!meets(node->volume)) {
                continue;
            }
            if (node->isinternal()) {
                push(node->childs[0]);
                push(node->childs[1]);
            } else {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
        }
    }
}

// Every proxy whose box overlaps [lo, hi] (touching counts, as in the broadphase's own test).
// kNear is the walk's stack array (a test may make it small).
template <int kNear = 64, class Visit>
void ForEachInBox(const btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi,
                  std::vector<const btDbvtNode*>* nodes, Visit&& visit) {
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    Walk<kNear>(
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

// Every proxy whose box, grown by `slack`, the vertical segment over (x, z) from height `low` up to
// `high` meets (touching counts). Most of the game's rays go straight down: this is their test
// without a division or a clip.
template <class Visit>
void ForEachAlongVertical(const btBroadphaseInterface& broadphase, float x, float z, float low,
                          float high, float slack, std::vector<const btDbvtNode*>* nodes,
                          Visit&& visit) {
    const auto meets = [&](const btDbvtVolume& v) {
        const btVector3& lo = v.Mins();
        const btVector3& hi = v.Maxs();
        return x >= lo.x() - slack && x <= hi.x() + slack && z >= lo.z() - slack &&
               z <= hi.z() + slack && high >= lo.y() - slack && low <= hi.y() + slack;
    };
    Walk(broadphase, nodes, meets, std::forward<Visit>(visit));
}

}  // namespace engine::broadphase
