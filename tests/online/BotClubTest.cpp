/*
 * Drives a club's swing step by step and checks the list of clubs a bot plays with. PlayHit sets
 * the arc and speed from the force and parks the playhead; the end of the prepare clip then
 * releases it, and UpdateSwing moves it back and then through. Clip times run from 0 to 1 with the
 * ball at 0.5. The club list is plain data, so its test needs no world.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/ClubsInfo.h"
#include "engine/core/SceneObject.h"
#include "online/BotNoAvatar.h"
#include "online/ClubMovement.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::ClubId;
using Tarsel::ClubMovement;

class ClubMovementTest : public testing_support::WorldTest {
protected:
    ClubMovement& movement = Create("Club").AddComponent<ClubMovement>();

    // Steps the hit clip until the swing ends; the lowest and highest times shown and whether
    // the follow-through ran.
    struct Run {
        // The extremes start the wrong way round, at 1 and 0, so the first time sampled takes both
        // places.
        float lowest = 1.0f;
        float highest = 0.0f;
        bool followThrough = false;
        bool passedBall = false;
        int steps = 0;
    };
    // Needs a swing that has already been released; otherwise the loop is skipped and the result
    // keeps its starting values. The cap of 10000 steps stops a swing that never ends from hanging
    // the run.
    Run Swing() {
        Run run;
        float previous = movement.currentTime;
        while (movement.IsSwinging() && run.steps < 10000) {
            movement.UpdateSwing();
            run.lowest = std::min(run.lowest, movement.currentTime);
            run.highest = std::max(run.highest, movement.currentTime);
            // Latched, so the flag counts even if it is set on one step only.
            run.followThrough = run.followThrough || movement.endHit;
            // Only an upward crossing counts: 0.48 to 0.53 sets it, while the backswing going from
            // 0.53 down to 0.48 does not.
            run.passedBall = run.passedBall || (previous < 0.5f && movement.currentTime >= 0.5f);
            previous = movement.currentTime;
            ++run.steps;
        }
        return run;
    }
};

TEST_F(ClubMovementTest, TheArcGrowsWithTheForceAndIsCentredOnTheBall) {
    struct Case {
        float force, a1, a2, s1, s2, speedFactor;
    };
    // The arc reaches 0.1, 0.25 and 0.5 to each side of the ball for forces 0, 0.5 and 1, so it
    // does not grow linearly, while the speed does: 0.045 * (1 + force). The soft zones, a1 to s1
    // and s2 to a2, are 0.2 wide, except at force 0, where they shrink to 0.1 and meet at the
    // ball.
    for (const Case& c :
         {Case{0.0f, 0.4f, 0.6f, 0.5f, 0.5f, 0.045f}, Case{1.0f, 0.0f, 1.0f, 0.2f, 0.8f, 0.09f},
          Case{0.5f, 0.25f, 0.75f, 0.45f, 0.55f, 0.0675f}}) {
        movement.PlayHit(c.force);
        EXPECT_FLOAT_EQ(movement.a1, c.a1) << c.force;
        EXPECT_FLOAT_EQ(movement.a2, c.a2) << c.force;
        EXPECT_FLOAT_EQ(movement.s1, c.s1) << c.force;
        EXPECT_FLOAT_EQ(movement.s2, c.s2) << c.force;
        EXPECT_FLOAT_EQ(movement.speedFactor, c.speedFactor) << c.force;
        EXPECT_FLOAT_EQ(movement.currentTime, movement.startTime);
        EXPECT_TRUE(movement.backSwing);
    }
    // The easing: slowest at the arc's ends, full speed between the soft zones.
    movement.PlayHit(1.0f);
    // The sine easing is 0 at the very end of the arc, so the increment there is minInc instead.
    EXPECT_FLOAT_EQ(movement.timeToIncrement(0.0f), movement.minInc);
    EXPECT_FLOAT_EQ(movement.timeToIncrement(0.5f), 1.0f);
    // With a1 = 0 and s1 = 0.2, time 0.1 is halfway through the soft zone: sin(45 degrees), about
    // 0.707.
    EXPECT_NEAR(movement.timeToIncrement(0.1f), std::sin(0.5f * 3.14159265f / 2.0f), 1e-5f);
}

TEST_F(ClubMovementTest, AnArmedSwingStartsOnlyAtThePrepareEndAndPassesThroughTheBall) {
    Step(2);
    movement.PlayPrepare();
    movement.PlayHit(1.0f);
    for (int i = 0; i < 50; ++i) {
        movement.FixedUpdate();
    }
    EXPECT_FALSE(movement.IsSwinging()) << "no prepare end, no swing";
    EXPECT_FLOAT_EQ(movement.currentTime, movement.startTime);

    movement.OnAnimationEvent("OnEndPrepareEvent");
    // Fatal, because Swing() would return an untouched Run if the event had not released the
    // swing.
    ASSERT_TRUE(movement.IsSwinging());
    const Run full = Swing();
    EXPECT_FLOAT_EQ(full.lowest, 0.0f) << "the full backswing";
    EXPECT_FLOAT_EQ(full.highest, 1.0f) << "to the end of the arc";
    EXPECT_TRUE(full.passedBall);
    EXPECT_TRUE(full.followThrough);
    EXPECT_EQ(movement.state, movement.standStateHash);
}

TEST_F(ClubMovementTest, TheSmallestSwingEndsAtItsArcWithoutAFollowThrough) {
    movement.PlayHit(0.0f);
    movement.OnEndPrepareEvent();
    const Run run = Swing();
    // These are a1 and a2 for force 0, so even the weakest hit crosses the ball at 0.5.
    EXPECT_FLOAT_EQ(run.lowest, 0.4f);
    EXPECT_FLOAT_EQ(run.highest, 0.6f);
    EXPECT_TRUE(run.passedBall);
    EXPECT_FALSE(run.followThrough);
    EXPECT_FALSE(movement.IsSwinging());
}

TEST(BotClubSet, FourteenClubsOfTheBasicSetAndTheVeltroPutter) {
    const auto set = Tarsel::BotNoAvatar::ClubSet();
    ASSERT_EQ(set.size(), 14u);
    struct Case {
        ClubId id;
        const char* type;
        const char* level;
        const char* level2;
    };
    for (const Case& c : {Case{ClubId::Drive, "ClassicWood", "Drive", "Basic"},
                          Case{ClubId::Wood5, "ClassicWood", "Wood5", "Basic"},
                          Case{ClubId::Iron3, "ClassicIron", "Iron3", "Basic"},
                          Case{ClubId::Iron9, "ClassicIron", "Iron9", "Basic"},
                          Case{ClubId::PitchWedge, "ClassicPitch", "PW", "Basic"},
                          Case{ClubId::SandWedge, "ClassicPitch", "SW", "Basic"},
                          Case{ClubId::LobWedge, "ClassicPitch", "LW", "Basic"},
                          Case{ClubId::Putt, "ClassicPutt", "BasicPutt", "Veltro"}}) {
        const Tarsel::Item& item = set.at(c.id);
        EXPECT_EQ(item.type, c.type);
        EXPECT_EQ(item.level, c.level);
        EXPECT_EQ(item.level2, c.level2);
        EXPECT_TRUE(item.model.empty());
        // Every item names its own club in the catalogue.
        EXPECT_EQ(Tarsel::ClubsInfo::GetClubId(item.type, item.level), c.id);
    }
}

}  // namespace
