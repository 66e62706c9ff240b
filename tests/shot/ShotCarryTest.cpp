/*
 * Launches one shared rig's ball with each row of the tour table and compares its carry with the
 * row's distance in yards. Each pass rests the ball at the start point, loads the row's club
 * model, strikes, and steps the world until the ball is below its start height.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"
#include "shot/ClubTourAverages.h"
#include "shot/LaunchMath.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

class ShotCarryTest : public testing_support::WorldTest {};

// The calibrated launch of each club, flown by the engine's steps in still air at the default
// weather's density: its carry is within 5 % of the tour's.
TEST_F(ShotCarryTest, EveryCalibratedClubCarriesItsTourDistance) {
    golftest::ShotRig rig(ClubId::Drive, false);
    for (const ClubTourAverage& row : kClubTourAverages) {
        const Vector3 start(0.0f, 0.02135f, 0.0f);
        rig.RestBallAt(start);
        ClubModelTable::ApplyTo(*rig.club, row.club);
        rig.club->lastHitTime = -100.0f;
        rig.club->TestShotByClubParams(Vector3::forward(), 0.0f, row.attackDeg,
                                       rig.club->angle + row.attackDeg,
                                       row.clubMph * LaunchMath::kMphToMs);
        ASSERT_TRUE(rig.ball->IsHit()) << row.name;
        // The predicate leaves this untouched when it reports the crossing, so before and after
        // are the two positions on either side of start height.
        Vector3 before = rig.body->position();
        ASSERT_TRUE(RunUntil(
            [&] {
                const Vector3 now = rig.body->position();
                if (now.y < start.y) {
                    return true;
                }
                before = now;
                return false;
            },
            1000))
            << row.name;
        const Vector3 after = rig.body->position();
        // Share of the last step flown when the ball passes start height: from 0.3 m above to 0.1
        // m below gives 0.3 / 0.4 = 0.75. Without it the carry would run on to the end of that
        // step.
        const float t = (before.y - start.y) / (before.y - after.y);
        const float carry = (before + (after - before) * t - start).magnitude() / kMetresPerYard;
        std::printf("%-7s carry %.1f yd (tour %.0f)\n", row.name, carry, row.carryYd);
        EXPECT_NEAR(carry, row.carryYd, row.carryYd * 0.05f) << row.name;
    }
}

}  // namespace
