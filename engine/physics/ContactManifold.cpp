#include "engine/physics/ContactManifold.h"

namespace engine {

namespace {

constexpr float kSameDirection = 0.9995f;

}  // namespace

void ContactManifold::Add(const ContactPointData& point, float mergeDistance) {
    for (int i = 0; i < count_; ++i) {
        if (points_[i].normal.dot(point.normal) > kSameDirection &&
            (points_[i].point - point.point).length2() <= mergeDistance * mergeDistance) {
            if (point.depth > points_[i].depth) {
                points_[i] = point;
            }
            return;
        }
    }
    int slot = count_;
    if (count_ == kMaxPoints) {
        // Full: replace the shallowest when the new one is deeper.
        slot = 0;
        for (int i = 1; i < count_; ++i) {
            if (points_[i].depth < points_[slot].depth) {
                slot = i;
            }
        }
        if (points_[slot].depth >= point.depth) {
            return;
        }
    } else {
        ++count_;
    }
    points_[slot] = point;
    // Keep deepest first so that the first contact is the one that matters most.
    for (int i = slot; i > 0 && points_[i].depth > points_[i - 1].depth; --i) {
        std::swap(points_[i], points_[i - 1]);
    }
    for (int i = slot; i + 1 < count_ && points_[i].depth < points_[i + 1].depth; ++i) {
        std::swap(points_[i], points_[i + 1]);
    }
}

void ContactManifold::Flip() {
    for (int i = 0; i < count_; ++i) {
        // The point moves from B's surface to A's deepest point, across the overlap.
        points_[i].point -= points_[i].normal * points_[i].depth;
        points_[i].normal = -points_[i].normal;
    }
}

float ContactManifold::MaxDepth() const {
    return count_ > 0 ? points_[0].depth : -1e30f;
}

}  // namespace engine
