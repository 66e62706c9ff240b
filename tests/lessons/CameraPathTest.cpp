/*
 * Checks the geometry of a camera path and the movement of an object along it, on an L-shaped path
 * with sides of 3 and 4. The fixture adds the points and then has the path work out its values, an
 * order the tests rely on. One test queries distances and interpolation points; the other moves a
 * scene object one call at a time and follows the point index that the path updates.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "lessons/CameraPath.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;
using Tarsel::CameraPath;

class CameraPaths : public testing_support::WorldTest {
protected:
    CameraPaths() {
        for (const Vector3& p : {Vector3(0, 0, 0), Vector3(3, 0, 0), Vector3(3, 4, 0)}) {
            path.m_pathPoints.push_back({p, Vector3(0, 0, 0)});
        }
        // Must follow the pushes, since the values are worked out from the points.
        path.StartPathValues();
    }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    CameraPath path;
};

TEST_F(CameraPaths, SegmentsAndTheLerpPointsOfASegment) {
    EXPECT_FLOAT_EQ(path.GetSegmentDistance(0), 3.0f);
    EXPECT_FLOAT_EQ(path.GetSegmentDistance(1), 4.0f);
    EXPECT_FLOAT_EQ(path.GetTotalDistance(), 7.0f);
    // Half of the total 7 is 3.5, which is past the first segment's 3 and so in segment 1. A value
    // of 1 is outside the accepted range and gives -1 with a log line.
    EXPECT_EQ(path.GetCurrentPathSegment(0.5f), 1);
    EXPECT_EQ(path.GetCurrentPathSegment(1.0f), -1);
    EXPECT_TRUE(log().ContainsExactly("t needs to be between 0 and 1"));
    const auto& p = path.PathPoints();
    const Tarsel::PathPoint pre = path.GetPreLerpPoint(p[1], p[2], 1);
    const Tarsel::PathPoint post = path.GetPostLerpPoint(p[1], p[2], 1);
    // The pre point lies 3 units, the length already travelled, behind the segment's start. The
    // fraction of the whole path can then be used directly: -3 + 0.5 * 7 = 0.5, which is 3.5 along
    // the path.
    ExpectNear(pre.m_pointPosition, Vector3(3, -3, 0));
    ExpectNear(post.m_pointPosition, Vector3(3, 4, 0));
    ExpectNear(Vector3::Lerp(pre.m_pointPosition, post.m_pointPosition, 0.5f), Vector3(3, 0.5f, 0));

    CameraPath single;
    single.m_pathPoints.push_back({Vector3(1, 1, 1), Vector3(0, 0, 0)});
    // One point forms no segment, so the total is -1 instead of 0.
    EXPECT_EQ(single.GetTotalDistance(), -1.0f);
    EXPECT_TRUE(log().ContainsExactly("Invalid path length"));
}

TEST_F(CameraPaths, SmoothMovementCarriesAnOvershootIntoTheNextSegment) {
    engine::SceneObject& holder = Create("Holder");
    struct Case {
        Vector3 from;
        int point;
        float v;
        Vector3 to;
        int pointAfter;
    };
    // In the first case 0.1 of the 0.5 reaches the corner and the other 0.4 goes up the next side.
    // At the last point the rest is discarded and the object stays there.
    for (const Case& c : {Case{Vector3(2.9f, 0, 0), 0, 0.5f, Vector3(3, 0.4f, 0), 1},
                          Case{Vector3(1, 0, 0), 0, 0.5f, Vector3(1.5f, 0, 0), 0},
                          // Landing exactly on a corner passes it: otherwise the flight stalls.
                          Case{Vector3(2.5f, 0, 0), 0, 0.5f, Vector3(3, 0, 0), 1},
                          Case{Vector3(3, 3.8f, 0), 1, 1.0f, Vector3(3, 4, 0), 2},
                          Case{Vector3(3, 4, 0), 2, 1.0f, Vector3(3, 4, 0), 2}}) {
        holder.transform().SetPosition(c.from);
        // A copy, because the call takes the index by reference and advances it.
        int point = c.point;
        path.ApplySmoothPathMovement(holder, point, c.v);
        ExpectNear(holder.transform().position(), c.to);
        EXPECT_EQ(point, c.pointAfter);
    }
}

}  // namespace
