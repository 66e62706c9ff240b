/*
 * Checks the shape of a path of cubic Bezier segments built from anchor points alone. The first
 * test compares the evaluated curve and the stored points with the anchors, for open, closed and
 * flat paths; the second covers bounds, translation and the empty path.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/BezierPath.h"

namespace {

using engine::BezierPath;
using engine::PathSpace;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The path runs through its anchors in order, each segment an equal share of t, with the
// handles beside an anchor on one line through it; a flat path drops every height.
TEST(BezierPathShape, PassesThroughItsAnchorsWithAlignedHandles) {
    struct Case {
        const char* name;
        std::vector<Vector3> anchors;
        bool closed;
        PathSpace space;
        // A closed path has one segment more than an open one, leading back to the start. Two
        // anchors are too few to close, so that request still gives a single segment.
        std::size_t segments;
    };
    const std::vector<Case> cases = {
        {"two, flat", {{0, 70, 0}, {10, 70, 200}}, false, PathSpace::XZ, 1},
        {"three, open", {{0, 0, 0}, {30, 5, 100}, {0, 10, 200}}, false, PathSpace::XYZ, 2},
        {"three, closed", {{0, 0, 0}, {30, 5, 100}, {0, 10, 200}}, true, PathSpace::XYZ, 3},
        {"two cannot close", {{0, 0, 0}, {0, 0, 10}}, true, PathSpace::XYZ, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BezierPath path(c.anchors, c.closed, c.space);
        ASSERT_EQ(path.segmentCount(), c.segments);
        EXPECT_EQ(path.anchorCount(), c.anchors.size());
        for (std::size_t i = 0; i < c.anchors.size(); ++i) {
            Vector3 anchor = c.anchors[i];
            if (c.space == PathSpace::XZ) {
                // A path in XZ space stores its anchors at height 0, so the 70 given in the table
                // must not come back.
                anchor.y = 0.0f;
            }
            // For three anchors on a closed path this gives 0, 1/3 and 2/3, and t = 1 is the start
            // again. On the open one it gives 0, 0.5 and 1.
            const float t = static_cast<float>(i) / static_cast<float>(c.segments);
            if (t <= 1.0f) {
                ExpectNear(path.PointAt(t), anchor, "an anchor");
            }
            // Two handles lie between neighbouring anchors, so anchors sit at every third index:
            // 0, 3, 6.
            ExpectNear(path.points()[i * 3], anchor, "stored anchor");
        }
        if (path.isClosed()) {
            ExpectNear(path.PointAt(1.0f), path.PointAt(0.0f), "back to the start");
        }
        // Aligned: an inner anchor's two handles point opposite ways along one line.
        const auto& p = path.points();
        // Starts at the second anchor, and the bound leaves out the last point of an open path,
        // because an end anchor has a handle on one side only.
        for (std::size_t i = 3; i + 1 < p.size(); i += 3) {
            const Vector3 in = (p[i - 1] - p[i]).normalized();
            const Vector3 out = (p[i + 1] - p[i]).normalized();
            EXPECT_NEAR(Vector3::Dot(in, out), -1.0f, 1e-4f) << "anchor " << i / 3;
        }
    }
}

TEST(BezierPathShape, BoundsFollowTheCurveAndATranslationMovesEveryPoint) {
    BezierPath path({{0, 0, 0}, {40, 0, 100}, {0, 0, 200}}, false, PathSpace::XZ);
    const engine::Bounds box = path.bounds();
    EXPECT_NEAR(box.min().z, 0.0f, 1e-3f);
    EXPECT_NEAR(box.max().z, 200.0f, 1e-3f);
    EXPECT_NEAR(box.max().x, 40.0f, 0.5f) << "the curve peaks at its middle anchor";
    // Bounds taken from the control points would also enclose the handles, so the upper limit is
    // kept tight here.
    EXPECT_LT(box.max().x, 40.5f) << "the handles beyond it are not counted";
    const Vector3 before = path.PointAt(0.3f);
    path.Translate(Vector3(5.0f, 0.0f, -5.0f));
    // Moving all points by one offset moves the whole curve by it, so the same t must give the old
    // point plus that offset.
    ExpectNear(path.PointAt(0.3f), before + Vector3(5.0f, 0.0f, -5.0f), "moved");

    const BezierPath empty({}, false, PathSpace::XYZ);
    EXPECT_EQ(empty.segmentCount(), 0u);
    // An empty path has no point to evaluate and answers with zero.
    ExpectNear(empty.PointAt(0.5f), Vector3::zero(), "an empty path");
}

}  // namespace
