/*
 * Checks how a point too close to a line of play is moved sideways or outwards until it is 3 m
 * from that segment, and which score types apply this to the hole.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "online/CleanZone.h"
#include "round/GolfManager.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;
using Tarsel::CleanZone;

class CleanZoneTest : public testing_support::WorldTest {
protected:
    CleanZone& zone = Create("CleanZone").AddComponent<CleanZone>();
};

TEST_F(CleanZoneTest, APointInsideTheCorridorGoesOutToItsEdge) {
    const Vector3 origin(0, 0, 0), target(0, 0, 100);
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 expected;
    };
    for (const Case& c : {
             // The offset from the nearest point of the segment is stretched to 3 m: (1, 0, 50) is
             // 1 m from (0, 0, 50) and goes to x = 3. Past either end the nearest point is the end
             // itself, so z = 101 becomes 103. On the segment the offset is zero and gives no
             // direction, so the point stays.
             Case{"1 m beside the middle", Vector3(1, 0, 50), Vector3(3, 0, 50)},
             Case{"on the other side", Vector3(-2, 0, 20), Vector3(-3, 0, 20)},
             Case{"5 m away", Vector3(5, 0, 50), Vector3(5, 0, 50)},
             Case{"beyond the target, measured from it", Vector3(0, 0, 101), Vector3(0, 0, 103)},
             Case{"behind the origin, diagonally", Vector3(1, 0, -1),
                  Vector3(1, 0, -1).normalized() * 3.0f},
             Case{"on the segment", Vector3(0, 0, 30), Vector3(0, 0, 30)},
         }) {
        const Vector3 out = zone.GetOutPosition(c.position, origin, target);
        EXPECT_LT((out - c.expected).magnitude(), 1e-4f) << c.what;
    }
}

TEST_F(CleanZoneTest, OnlyModesWithAPreviousHoleHaveAHoleCorridor) {
    auto& gm = Create("Managers").AddComponent<Tarsel::GolfManager>();
    engine::SceneObject& course = Create("Course");
    engine::SceneObject& hole = Create("Hole");
    hole.transform().SetParent(&course.transform());
    hole.transform().SetPosition(Vector3(0, 0, 10));
    gm.hole = &hole;
    // One metre beside the line from the course's origin to the hole at z = 10, so well inside a 3
    // m corridor.
    const Vector3 near(1, 0, 5);
    gm.scoreType = Tarsel::ScoreType::Minigolf;
    EXPECT_LT((zone.GetOutPositionFromHole(near) - Vector3(3, 0, 5)).magnitude(), 1e-4f);
    gm.scoreType = Tarsel::ScoreType::PuttingGreen;
    // Compared exactly, since the point must come back untouched, not recomputed.
    EXPECT_EQ(zone.GetOutPositionFromHole(near), near) << "the green's first hole";
    gm.scoreType = Tarsel::ScoreType::Classic;
    EXPECT_EQ(zone.GetOutPositionFromHole(near), near);
}

}  // namespace
