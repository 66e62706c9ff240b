/*
 * Lays patches of course surface under a serve zone, steps the world so the zone can look below
 * itself, and checks whether it reports green, bunker or neither. The answers are read through the
 * zone-check interface.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "kits/CourseKit.h"
#include "shot/IZoneCheck.h"
#include "shot/ServeZone.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;
using golftest::CourseKit;
using Tarsel::ServeZone;

// Before the ball is set, the zone answers for the lie of the course surface below it.
class ServeZoneLieTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The masks are bit sets, so each layer index is shifted into its bit; surface and terrain
        // stay apart because the zone treats them differently.
        zone_ = &Create("ServeZone").AddComponent<ServeZone>();
        zone_->grassMask = 1 << CourseKit::kSurfaceLayer;
        zone_->terrainMask = 1 << CourseKit::kTerrainLayer;
    }
    const Tarsel::IZoneCheck& lie() const { return *zone_; }
    CourseKit kit_;
    ServeZone* zone_ = nullptr;
};

TEST_F(ServeZoneLieTest, TheSurfaceBelowTheZoneGivesItsLie) {
    struct Case {
        const char* surface;
        bool green;
        bool bunker;
    };
    const Case cases[] = {
        {"green", true, false},
        {"bunker", false, true},
        {"rough1", false, false},
        {"tee", false, false},
    };
    // Each case gets its own spot 10 units along, far enough that the 4-unit patch of the case
    // before is no longer below the zone.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        kit_.Ground(c.surface, Vector3(x, 0.0f, 0.0f), 4.0f);
        zone_->transform().SetPosition(Vector3(x, 0.05f, 0.0f));
        Step();
        EXPECT_EQ(lie().IsAtGreen(), c.green);
        EXPECT_EQ(lie().IsAtBunker(), c.bunker);
        x += 10.0f;
    }
}

TEST_F(ServeZoneLieTest, OnlyTheFirstSurfaceHitAndOnlyCourseSurfacesCount) {
    kit_.Ground("terrain", Vector3(0.0f, 0.0f, 0.0f), 4.0f);
    zone_->transform().SetPosition(Vector3(0.0f, 0.05f, 0.0f));
    Step();
    EXPECT_FALSE(lie().IsAtGreen()) << "bare terrain is not a course surface";
    EXPECT_FALSE(lie().IsAtBunker());

    kit_.Ground("green", Vector3(10.0f, 0.0f, 0.0f), 4.0f);
    // The bunker lies 1 unit under the green at the same spot, so a downward look meets both and
    // the nearer must win.
    kit_.Ground("bunker", Vector3(10.0f, -1.0f, 0.0f), 4.0f);
    zone_->transform().SetPosition(Vector3(10.0f, 0.05f, 0.0f));
    Step();
    EXPECT_TRUE(lie().IsAtGreen()) << "the green above the bunker is hit first";
    EXPECT_FALSE(lie().IsAtBunker());

    // At x = 100 the zone is clear of both patches, so the earlier green answer must not linger.
    zone_->transform().SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    Step();
    EXPECT_FALSE(lie().IsAtGreen()) << "nothing below";
    EXPECT_FALSE(lie().IsAtBunker());
}

}  // namespace
