#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A trail behind its moving object: while emitting, each frame's end adds the object's position
// to the trail (a point at least minVertexDistance from the last one). Nothing is drawn in this
// build; the points are state.
class TrailRenderer : public Renderer {
public:
    bool emitting = true;
    float minVertexDistance = 0.1f;
    // Seconds a point lives; the trail is kept whole when 0 or less.
    float time = 5.0f;

    void Clear() { points_.clear(); }
    const std::vector<Vector3>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;

private:
    std::vector<Vector3> points_;
};

}  // namespace engine
