/*
 * Turns a list of anchors into a smooth chain of cubic Bezier segments and samples it. The
 * constructor lays out points_ as an anchor followed by two handles per segment, and an open path
 * adds its final anchor at the end. The counting and evaluating methods rely on that stride of
 * three; PointAt and bounds both go through Evaluate.
 */
#include "engine/math/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kBoundsSamples = 32;
}

BezierPath::BezierPath(const std::vector<Vector3>& anchors, bool closed, PathSpace space)
    : closed_(closed && anchors.size() > 2), space_(space) {
    std::vector<Vector3> a = anchors;
    if (space_ == PathSpace::XZ) {
        for (Vector3& p : a) {
            p.y = 0.0f;
        }
    }
    const std::size_t n = a.size();
    if (n == 0) {
        return;
    }
    if (n == 1) {
        points_ = a;
        return;
    }
    // Each anchor's handles follow the line from its previous to its next neighbour.
    auto tangent = [&](std::size_t i) {
        const bool first = i == 0;
        const bool last = i + 1 == n;
        // An open end has one neighbour, so the anchor itself stands in for the other and the
        // handle points along the end segment.
        const Vector3 prev = first ? (closed_ ? a[n - 1] : a[i]) : a[i - 1];
        const Vector3 next = last ? (closed_ ? a[0] : a[i]) : a[i + 1];
        return (next - prev).normalized();
    };
    // Four anchors give 3 segments and 10 points when open, 4 segments and 12 points when closed.
    const std::size_t segments = closed_ ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        const Vector3& from = a[s];
        const Vector3& to = a[(s + 1) % n];
        // Handles sit a third of the straight distance away: open anchors at x = 0 and x = 3 get
        // handles at 1 and 2.
        const float third = (to - from).magnitude() / 3.0f;
        points_.push_back(from);
        points_.push_back(from + tangent(s) * third);
        points_.push_back(to - tangent((s + 1) % n) * third);
    }
    if (!closed_) {
        points_.push_back(a[n - 1]);
    }
}

std::size_t BezierPath::segmentCount() const {
    return points_.size() < 4 ? 0 : points_.size() / 3;
}

std::size_t BezierPath::anchorCount() const {
    if (points_.size() < 4) {
        return points_.size();
    }
    return closed_ ? points_.size() / 3 : points_.size() / 3 + 1;
}

Vector3 BezierPath::Evaluate(std::size_t segment, float t) const {
    if (points_.empty()) {
        return Vector3::zero();
    }
    if (segmentCount() == 0) {
        return points_.front();
    }
    segment = std::min(segment, segmentCount() - 1);
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector3& p0 = points_[segment * 3];
    const Vector3& p1 = points_[segment * 3 + 1];
    const Vector3& p2 = points_[segment * 3 + 2];
    // In a closed path the last segment ends past the array, and the remainder brings it back to
    // the first anchor.
    const Vector3& p3 = points_[(segment * 3 + 3) % points_.size()];
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 BezierPath::PointAt(float t) const {
    const std::size_t segments = segmentCount();
    if (segments == 0) {
        return Evaluate(0, 0.0f);
    }
    const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // At t = 1 with 3 segments, along is 3; the cap picks segment 2, which is then evaluated at
    // its end.
    const std::size_t segment = std::min(static_cast<std::size_t>(std::floor(along)), segments - 1);
    return Evaluate(segment, along - static_cast<float>(segment));
}

Bounds BezierPath::bounds() const {
    if (points_.empty()) {
        return {};
    }
    Bounds box(points_.front(), Vector3::zero());
    // A single point has no segments, but one pass still works because Evaluate returns that
    // point.
    const std::size_t segments = std::max<std::size_t>(segmentCount(), 1);
    for (std::size_t s = 0; s < segments; ++s) {
        for (int i = 0; i <= kBoundsSamples; ++i) {
            // The box grows from points on the curve, not from handles, which may lie outside it.
            // It is therefore an approximation: a bulge between two samples can stick out
            // slightly.
            box.Encapsulate(Evaluate(s, static_cast<float>(i) / kBoundsSamples));
        }
    }
    return box;
}

void BezierPath::Translate(const Vector3& offset) {
    for (Vector3& p : points_) {
        p += offset;
    }
}

}  // namespace engine
