#pragma once

#include <array>

#include <LinearMath/btVector3.h>

#include "engine/core/Assert.h"

namespace engine {

// One point of contact between colliders A and B: a point on B's surface, the normal pointing
// from B towards A, and the depth (positive when they overlap, negative for a gap).
struct ContactPointData {
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    float depth = 0.0f;
};

// The contacts of one collider pair, deepest first.
class ContactManifold {
public:
    static constexpr int kMaxPoints = 4;

    // A point whose normal is within a fraction of a degree of one already kept, and which lies
    // within mergeDistance of it, is the same contact (seen through another triangle): only the
    // deeper of the two stays.
    void Add(const ContactPointData& point, float mergeDistance = 0.001f);
    void Clear() { count_ = 0; }
    void Flip();

    int count() const { return count_; }
    const ContactPointData& operator[](int i) const {
        ENGINE_ASSERT(i >= 0 && i < count_);
        return points_[static_cast<std::size_t>(i)];
    }
    float MaxDepth() const;

private:
    std::array<ContactPointData, kMaxPoints> points_{};
    int count_ = 0;
};

}  // namespace engine
