#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where a path lies: in full 3D, or flat on the ground plane (every point's y is 0).
enum class PathSpace { XYZ, XZ };

// How the handles beside an anchor are kept: aligned handles stay on one line through the
// anchor (the curve passes smoothly), free handles are left where they were put.
enum class ControlMode { Aligned, Free };

// A chain of cubic Bezier segments through anchors. The points are stored anchor, handle,
// handle, anchor, ...; a closed path has one more segment, back to the first anchor. Built
// through anchors, the handles are laid out automatically: each anchor's pair follows the line
// from its previous to its next anchor, a third of the way to each neighbour.
class BezierPath {
public:
    BezierPath() = default;
    BezierPath(const std::vector<Vector3>& anchors, bool closed, PathSpace space);

    bool isClosed() const { return closed_; }
    PathSpace space() const { return space_; }
    ControlMode controlMode = ControlMode::Aligned;
    // The roll of the path's normals about its direction, in degrees.
    float globalNormalsAngle = 0.0f;

    const std::vector<Vector3>& points() const { return points_; }
    std::size_t anchorCount() const;
    std::size_t segmentCount() const;
    // The point at t (0..1) along segment `segment`.
    Vector3 Evaluate(std::size_t segment, float t) const;
    // The point at t (0..1) over the whole path, each segment an equal share.
    Vector3 PointAt(float t) const;
    // The bounds of the curve (sampled), not of its handles.
    Bounds bounds() const;
    void Translate(const Vector3& offset);

private:
    std::vector<Vector3> points_;
    bool closed_ = false;
    PathSpace space_ = PathSpace::XYZ;
};

}  // namespace engine
