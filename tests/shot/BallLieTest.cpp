/*
 * Lets a ball fall, roll and fly over small pieces of course in a stepped physics world and checks
 * what it records about its lie, the cup, trees, the tee and being out. The fixture holds one
 * round and one equipped ball; a test lays its surfaces with the kit, sets the position, calls
 * OnPlaceBall and, for a struck ball, OnClubHit, then steps until the contact it waits for. The
 * round's score type is shared state that changes what counts as out, so it is set before the ball
 * comes down. Some tests skip the physics and write the ball's record by hand to reach one exact
 * situation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "kits/CourseKit.h"
#include "round/GameCodes.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/TurfZone.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;
using golftest::CourseKit;

// A ball with its body over pieces of the test course, in a round of the given mode.
class BallOnCourse : public testing_support::WorldTest {
protected:
    BallOnCourse() {
        round_ = &Create("Round").AddComponent<GolfManager>();
        round_->mainMenu = false;
        // Classic is the course play that the tests get by default; those about the other games
        // overwrite it first.
        round_->scoreType = ScoreType::Classic;
        engine::SceneObject& object = Create("Ball");
        ball_ = &object.AddComponent<BallState>();
        object.AddComponent<BallStopper>();
        CourseKit::EquipBall(*ball_);
    }

    BallState& ball() { return *ball_; }
    engine::Rigidbody& body() { return *ball_->RigidBody(); }
    GolfManager& round() { return *round_; }

    // Puts the ball down 0.2 m above `at` and lets it fall: a placed ball stops at its first
    // ground contact.
    void DropPlaced(const Vector3& at) {
        ball().transform().SetPosition(at + Vector3(0.0f, 0.2f, 0.0f));
        ball().OnPlaceBall();
        // The limit of 200 steps turns a ball that misses the surface into a failure instead of an
        // endless run. A fatal failure here leaves this helper only, so the calling test still
        // goes on to its own checks.
        ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 200)) << "never touched ground";
    }

    // A stroke's ball falling from 0.3 m above `at` until it rests there, then stopped.
    void RestAfterHit(const Vector3& at) {
        ball().transform().SetPosition(at + Vector3(0.0f, 0.3f, 0.0f));
        ball().OnPlaceBall();
        // The hit is what lets the ball carry on after its first contact; a ball that is only
        // placed would stop there.
        ball().OnClubHit();
        ASSERT_TRUE(RunUntil([&] { return ball().IsTouchingGround(); }, 200));
        // First contact may still be a bounce, so the ball gets 30 more steps to settle before it
        // is stopped by hand.
        Step(30);
        ball().SetStateStop(false);
    }

    CourseKit kit_;
    GolfManager* round_ = nullptr;
    BallState* ball_ = nullptr;
};

// One surface with the lie it must give. Both parameterised tests read the same row: the five
// flags hold in every game, while the out flags are kept apart because they depend on the score
// type. For example, rough2 is in play on the course but out in the other games.
struct LieCase {
    const char* surface;
    bool green, grass, rough2, rough3, bunker;
    TurfZone zone;
    // Course play, then the other games.
    bool outOfCourseCourse, outOfSceneCourse, outOfCourseOther;
};

// GoogleTest finds this overload by argument lookup and prints the surface name for a failing row;
// without it the struct would show as raw bytes.
void PrintTo(const LieCase& c, std::ostream* os) {
    *os << c.surface;
}

class BallLie : public BallOnCourse, public ::testing::WithParamInterface<LieCase> {
protected:
    // Builds the case's surface around the origin; the ball comes to rest at the origin.
    void Build(const std::string& surface) {
        if (surface == "water") {
            // The grass is centred 10 m away along z, so the ball dropped at the origin meets the
            // water and not the rough.
            kit_.Ground("rough1", Vector3(0, 0, 10), 8.0f);
            kit_.Water(Vector3(0, 0, 0), 4.0f, 0.5f);
        } else if (surface == "hazard layer") {
            // The marker lies over rough1, which alone would read as grass in play. The row
            // expects a hazard and no grass, so the marker has to win over the ground beneath it.
            kit_.Ground("rough1", Vector3(0, 0, 0), 4.0f);
            kit_.HazardMarker(Vector3(0, 0, 0), 4.0f);
        } else if (surface == "sloped rough2") {
            // Same surface as the plain rough2 case with one more argument; the slope must not
            // change the lie.
            kit_.Ground("rough2", Vector3(0, 0, 0), 4.0f, 5.0f);
        } else {
            kit_.Ground(surface, Vector3(0, 0, 0), 4.0f);
        }
    }
    // Checks the part of a row that is the same in every game. Contact with the ground is required
    // even for water and hazards, where all five lie flags are false. The out flags are left to
    // the callers.
    void ExpectLie(const LieCase& c) {
        EXPECT_EQ(ball().IsAtGreen(), c.green);
        EXPECT_EQ(ball().IsAtGrass(), c.grass);
        EXPECT_EQ(ball().IsAtRough2(), c.rough2);
        EXPECT_EQ(ball().IsAtRough3(), c.rough3);
        EXPECT_EQ(ball().IsAtBunker(), c.bunker);
        EXPECT_TRUE(ball().IsTouchingGround());
        EXPECT_FALSE(ball().IsAtHole());
    }
};

TEST_P(BallLie, CoursePlay) {
    const LieCase& c = GetParam();
    Build(c.surface);
    DropPlaced(Vector3(0, 0, 0));
    ExpectLie(c);
    EXPECT_EQ(ball().GetTurfZone(), c.zone);
    // IsLateralHazard reads the out of course mark here, since no row puts the ball in a pond.
    EXPECT_EQ(ball().IsLateralHazard(), c.outOfCourseCourse);
    EXPECT_EQ(ball().IsOutOfScene(), c.outOfSceneCourse);
}

TEST_P(BallLie, OtherGames) {
    const LieCase& c = GetParam();
    // Has to come before the ball lands, because the same contact is judged differently by score
    // type: rough3 is then out, where course play keeps it in.
    round().scoreType = ScoreType::Distance;
    Build(c.surface);
    RestAfterHit(Vector3(0, 0, 0));
    ExpectLie(c);
    EXPECT_EQ(ball().IsLateralHazard(), c.outOfCourseOther);
    EXPECT_FALSE(ball().IsOutOfScene()) << "only course play sends a ball off the surfaces out";
}

// surface: green grass rough2 rough3 bunker | zone | course: out, out of scene | other: out
const LieCase kLies[] = {
    {"green", true, false, false, false, false, TurfZone::Green, false, false, false},
    {"rough1", false, true, false, false, false, TurfZone::Fairway, false, false, false},
    {"tee", false, true, false, false, false, TurfZone::Fairway, false, false, false},
    {"rough2", false, false, true, false, false, TurfZone::FirstCut, false, false, true},
    {"sloped rough2", false, false, true, false, false, TurfZone::FirstCut, false, false, true},
    {"rough3", false, false, false, true, false, TurfZone::Rough, false, false, true},
    {"bunker", false, false, false, false, true, TurfZone::Bunker, false, false, false},
    {"lateralHazard", false, false, false, false, false, TurfZone::Hazard, true, false, true},
    {"hazard layer", false, false, false, false, false, TurfZone::Hazard, true, false, true},
    {"water", false, false, false, false, false, TurfZone::Hazard, true, false, true},
    {"terrain", false, false, false, false, false, TurfZone::Hazard, true, true, true},
};
INSTANTIATE_TEST_SUITE_P(EverySurface, BallLie, ::testing::ValuesIn(kLies), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in a test name, so "hazard layer"
    // becomes "hazard_layer". The results must also stay distinct, which a new surface name has to
    // respect.
    std::string name = info.param.surface;
    for (char& ch : name) {
        // The cast matters because isalnum is undefined for a negative char.
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
});

TEST_F(BallOnCourse, ALateralHazardKeepsOutOfSceneAsItWas) {
    kit_.Ground("lateralHazard", Vector3(0, 0, 0), 4.0f);
    ball().transform().SetPosition(Vector3(0, 0.3f, 0));
    ball().OnPlaceBall();
    ball().OnClubHit();
    // Set after placing and hitting, so neither call can reset it before the contact. The table's
    // lateralHazard row starts from false and could not tell a flag left alone from one that was
    // cleared.
    ball().data.outOfScene = true;
    ASSERT_TRUE(RunUntil([&] { return ball().IsTouchingGround(); }, 200));
    EXPECT_TRUE(ball().IsLateralHazard());
    EXPECT_TRUE(ball().IsOutOfScene());
}

TEST_F(BallOnCourse, OutOfCourseIsClearedOnlyByPlayingAgainOutsideCoursePlay) {
    // In a points game rough3 counts as out, which gives the test a mark that the green could
    // wrongly clear.
    round().scoreType = ScoreType::Points;
    kit_.Ground("rough3", Vector3(0, 0, 0), 2.0f);
    kit_.Ground("green", Vector3(2, 0, 0), 2.0f);
    RestAfterHit(Vector3(0, 0, 0));
    ASSERT_TRUE(ball().IsLateralHazard());
    // The ball was stopped and is moved by hand, so contact is claimed here rather than waited
    // for. The height of 0.0215 m puts it just clear of the green, and the direct call looks up
    // the lie at the new spot.
    ball().data.touchingGround = true;
    ball().transform().SetPosition(Vector3(2, 0.0215f, 0));
    ball().UpdateGreenState();
    EXPECT_TRUE(ball().IsAtGreen());
    EXPECT_TRUE(ball().IsLateralHazard()) << "the green does not clear it in these games";
    // Placing the ball for the next stroke is what ends the out mark.
    ball().OnPlaceBall();
    EXPECT_FALSE(ball().IsLateralHazard());
}

TEST_F(BallOnCourse, APlacedBallIsDrawnAgainAndActive) {
    auto& look = ball().gameObject().AddComponent<engine::MeshRenderer>();
    // Renderer and object are two separate switches, and activating the object does not turn its
    // renderer on. Both are off beforehand, so OnPlaceBall must restore each.
    look.SetEnabled(false);
    ball().gameObject().SetActive(false);
    ball().OnPlaceBall();
    EXPECT_TRUE(look.enabled());
    EXPECT_TRUE(ball().gameObject().activeSelf());
    EXPECT_EQ(ball().data.state, BallStateBase::State::Placed);
}

TEST_F(BallOnCourse, LeavingTheGroundClearsTheLie) {
    kit_.Ground("green", Vector3(0, 0, 0), 4.0f);
    RestAfterHit(Vector3(0, 0, 0));
    ASSERT_TRUE(ball().IsAtGreen());
    ASSERT_NE(ball().terrainCollider.get(), nullptr);
    EXPECT_EQ(ball().terrainCollider->gameObject().tag(), "green");
    EXPECT_NEAR(ball().surfaceNormal.y, 1.0f, 1e-4f);
    // RestAfterHit left the ball stopped, so it is put back in play by hand: gravity on, 3 m/s
    // upwards, state Hit and the stop mark cleared. Only then can it lift off like a struck ball.
    body().SetUseGravity(true);
    body().SetVelocity(Vector3(0, 3, 0));
    ball().data.state = BallStateBase::State::Hit;
    ball().data.stopNotified = false;
    ASSERT_TRUE(RunUntil([&] { return !ball().IsTouchingGround(); }, 20));
    EXPECT_FALSE(ball().IsAtGreen());
    EXPECT_FALSE(ball().IsStayingAtGround());
    // The remembered collider goes together with the flags, so nothing can go on reading the
    // surface the ball has left.
    EXPECT_EQ(ball().terrainCollider.get(), nullptr);
}

TEST_F(BallOnCourse, StayingAtGroundAfterFourContactSteps) {
    kit_.Ground("rough1", Vector3(0, 0, 0), 4.0f);
    ball().transform().SetPosition(Vector3(0, 0.1f, 0));
    ball().OnPlaceBall();
    ball().OnClubHit();
    ASSERT_TRUE(RunUntil([&] { return ball().IsTouchingGround(); }, 100));
    // The step of first contact does not count as staying yet; the count builds up over the steps
    // that follow.
    EXPECT_FALSE(ball().IsStayingAtGround());
    int steps = 0;
    // The cap of 10 keeps a ball that never settles from looping for ever; the check for exactly 4
    // below then fails instead.
    while (!ball().IsStayingAtGround() && steps < 10) {
        Step(1);
        ++steps;
    }
    // The loop stops at the first step that reports staying, so equality here pins the threshold
    // itself and not just a count beyond it.
    EXPECT_EQ(ball().stayFrames, ball().minStayFrames);
    EXPECT_EQ(steps, 4);
}

TEST_F(BallOnCourse, ABallInTheCupKnowsTheCupsNumber) {
    kit_.GreenWithCup(Vector3(0, 0, 0), 6.0f, Vector3(1, 0, 1), 7);
    ball().transform().SetPosition(Vector3(1, 0.2f, 1));
    ball().OnPlaceBall();
    ball().OnClubHit();
    ASSERT_TRUE(RunUntil([&] { return ball().IsTouchingGround(); }, 200));
    // The helper mark is there at first contact, while the ball is still at the rim; IsAtHole is
    // asked only after it has dropped and been stopped.
    EXPECT_TRUE(ball().IsAtHoleHelper());
    Step(30);
    EXPECT_LT(ball().transform().position().y, -0.05f) << "down in the cup";
    ball().SetStateStop(false);
    EXPECT_TRUE(ball().IsAtHole());
    EXPECT_EQ(ball().data.holeId, 7);
    EXPECT_TRUE(ball().IsAtHole(true));
    EXPECT_TRUE(ball().IsAtGreen()) << "the green's lie surface runs over the cup";
}

TEST_F(BallOnCourse, TheCupsNumberComesFromItsName) {
    struct Case {
        int number;  // below 0: a cup named "Hole" without a number
        int expected;
    };
    float x = 0.0f;
    // The cups stand 3 m apart so that each lookup can meet only its own.
    for (const Case c : {Case{3, 3}, Case{12, 12}, Case{-1, -1}}) {
        CourseKit::CupCollider(Vector3(x, 0, 0), c.number);
        ball().transform().SetPosition(Vector3(x, 0.0213f, 0));
        EXPECT_EQ(ball().GetHoleIdAtPosition(), c.expected) << c.number;
        x += 3.0f;
    }
    engine::SceneObject& odd = CourseKit::CupCollider(Vector3(x, 0, 0), 1);
    // A suffix that is not a number gives -1, the same answer as a cup with no number. It differs
    // from -2, which the lookup gives when the ball is in no cup.
    odd.SetName("Hole_x1");
    ball().transform().SetPosition(Vector3(x, 0.0213f, 0));
    EXPECT_EQ(ball().GetHoleIdAtPosition(), -1) << "a name that is no number";
}

TEST_F(BallOnCourse, MoreThanAnInchAboveTheCupIsNotInIt) {
    CourseKit::CupCollider(Vector3(0, 0, 0), 2);
    // An inch is 0.0254 m, so 0.024 is still inside the limit and 0.026 just beyond it.
    ball().transform().SetPosition(Vector3(0, 0.024f, 0));
    EXPECT_EQ(ball().GetHoleIdAtPosition(), 2);
    ball().transform().SetPosition(Vector3(0, 0.026f, 0));
    EXPECT_EQ(ball().GetHoleIdAtPosition(), -2);
    ball().data.state = BallStateBase::State::Hit;
    // A stale mark is planted so that CheckHole has something to deny. The record then shows -1
    // for no cup; the lookup's -2 does not reach it.
    ball().data.atHole = true;
    EXPECT_FALSE(ball().CheckHole());
    EXPECT_EQ(ball().data.holeId, -1);
}

TEST_F(BallOnCourse, ABallEnteringTheSceneBoundsInFlightIsOutAndStops) {
    kit_.SceneBounds(Vector3(0, 1, 5), Vector3(10, 2, 1));
    ball().transform().SetPosition(Vector3(0, 1, 0));
    ball().OnPlaceBall();
    ball().OnClubHit();
    // Planted so the test can see that going out of the scene also clears the lie.
    ball().data.atBunker = true;
    // Without gravity the ball keeps its height of 1 m and flies level into the bounds instead of
    // dropping first.
    body().SetUseGravity(false);
    body().SetVelocity(Vector3(0, 0, 20));
    ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 50));
    EXPECT_TRUE(ball().IsOutOfScene());
    EXPECT_TRUE(ball().IsLateralHazard());
    EXPECT_FALSE(ball().IsAtBunker());
}

TEST_F(BallOnCourse, TreeLeavesTurnTheBallALittleAtTheSameSpeed) {
    kit_.Tree(Vector3(0, 0, 5), 3.0f, 2.0f);
    const Vector3 velocity(0.0f, 1.0f, 15.0f);
    // The turn is checked against limits, not one exact direction, so it is tried five times from
    // the same start.
    for (int run = 0; run < 5; ++run) {
        ball().transform().SetPosition(Vector3(0.6f, 4.0f, 2.0f));
        ball().OnPlaceBall();
        ball().OnClubHit();
        body().SetUseGravity(false);
        // With gravity and drag both off, a change in speed or direction can come only from the
        // leaves.
        body().SetDrag(0.0f);
        body().SetVelocity(velocity);
        ASSERT_TRUE(RunUntil([&] { return ball().IsAtTreeLeaves(); }, 50));
        // Speed and angle are read once the ball is out of the leaves again, when the turning is
        // over.
        ASSERT_TRUE(RunUntil([&] { return !ball().IsAtTreeLeaves(); }, 50));
        EXPECT_GT(ball().distanceToBush, 0.0f);
        const Vector3 after = body().velocity();
        EXPECT_NEAR(after.magnitude(), velocity.magnitude(), 1e-3f);
        // Each component of the direction was scaled by at most 10 %, then renormalised.
        EXPECT_LT(engine::Vector3::Angle(after, velocity), 12.0f);
    }
}

TEST_F(BallOnCourse, ATreeTrunkIsMarkedWhileTouched) {
    kit_.Tree(Vector3(0, 0, 3), 3.0f, 1.0f);
    ball().transform().SetPosition(Vector3(0, 1, 0));
    ball().OnPlaceBall();
    ball().OnClubHit();
    body().SetUseGravity(false);
    body().SetVelocity(Vector3(0, 0, 10));
    ASSERT_TRUE(RunUntil([&] { return ball().IsAtTreeTrunk(); }, 50));
    // The ball is sent back by hand, so the mark must end when contact ends and not merely when
    // the ball stops.
    body().SetVelocity(Vector3(0, 0, -5));
    EXPECT_TRUE(RunUntil([&] { return !ball().IsAtTreeTrunk(); }, 10));
}

TEST_F(BallOnCourse, ATeedBallIsOnTheTeeAndStopsOnIt) {
    kit_.Ground("tee", Vector3(0, 0, 0), 4.0f);
    kit_.TeePeg(Vector3(0, 0.03f, 0));
    // DropPlaced adds its own 0.2 m, so the ball starts at 0.25 m and comes down on the peg from
    // above.
    DropPlaced(Vector3(0, 0.05f, 0));
    EXPECT_TRUE(ball().IsOnTee());
    // A tee surface counts as grass, and being on the peg is recorded beside that lie and not in
    // place of it.
    EXPECT_TRUE(ball().IsAtGrass());
    EXPECT_TRUE(body().freezeRotation());
}

TEST_F(BallOnCourse, SimulatedAndTaggedLiesOfASpot) {
    kit_.Ground("bunker", Vector3(0, 0, 0), 2.0f);
    kit_.Water(Vector3(5, 0, 0), 2.0f, 0.5f);
    ball().transform().SetPosition(Vector3(0, 0.5f, 0));
    EXPECT_EQ(ball().SimulatePosition(), (std::array<bool, 5>{false, true, false, false, true}));
    EXPECT_EQ(BallState::GetTagForPosition(Vector3(0, 0.1f, 0)), "bunker");
    EXPECT_EQ(BallState::GetTagForPosition(Vector3(5, 0.1f, 0)), "water");
    // Nothing lies under a spot 50 m away, and the answer is an empty tag, not an error.
    EXPECT_EQ(BallState::GetTagForPosition(Vector3(50, 0.1f, 0)), "");
    EXPECT_FALSE(ball().IsAtBunker()) << "simulating leaves the record alone";
}

TEST_F(BallOnCourse, AnInvalidPositionIsReplacedJustAboveTheLastValidOne) {
    kit_.Ground("rough1", Vector3(0, 0, 0), 4.0f);
    ball().transform().SetPosition(Vector3(0.5f, 0.3f, 0.5f));
    ball().OnPlaceBall();
    ball().OnClubHit();
    body().SetUseGravity(false);
    // Two steps give the ball time to store a valid position; with gravity off its height stays
    // 0.3 m.
    Step(2);
    const Vector3 last = ball().lastValidPos;
    ASSERT_NEAR(last.y, 0.3f, 1e-5f);
    ball().transform().SetPosition(Vector3(std::nanf(""), 1.0f, 0.0f));
    body().SetVelocity(Vector3(std::nanf(""), 0, 0));
    // Called directly with false, the check moves the ball but leaves it in state Hit. The height
    // becomes 0.3 + 0.02 = 0.32 m, and the sideways shift stays within 5 cm.
    ball().CheckValidTransform(false);
    const Vector3 now = ball().transform().position();
    EXPECT_NEAR(now.y, last.y + 0.02f, 1e-5f);
    EXPECT_LE(std::hypot(now.x - last.x, now.z - last.z), 0.05f + 1e-6f);
    // Rotation goes back to identity and not to the last one, which the log line shows as a
    // quarter turn about z.
    EXPECT_EQ(ball().transform().rotation(), engine::Quaternion::identity());
    EXPECT_TRUE(ball().IsHit());
    EXPECT_TRUE(
        log().Contains("Invalid position. Trying to recover. State: Hit LastPos: (0.5, "
                       "0.3, 0.5) LastRot: (0, 0, 0.7071068, 0.7071068) Vel: (NaN, 0, "
                       "0) AngVel: (0, 0, 0)"));
    // A NaN velocity left in the body would spoil the position again on the next step, so a few
    // steps prove it is gone.
    Step(5);
    EXPECT_TRUE(std::isfinite(ball().transform().position().x)) << "the velocity was dropped";

    // Found in a fixed step, the ball is also stopped, and a stopped ball lies on the terrain.
    ball().transform().SetPosition(Vector3(0.0f, std::numeric_limits<float>::infinity(), 0.0f));
    Step(1);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_NEAR(ball().transform().position().y, 0.0215f, 1e-4f);
}

// The lie is looked up again in every contact callback of a step; whatever changed under the
// ball since the last look, within the same step, shows in the next one.
struct LieChange {
    const char* name;
    // Runs between two looks at the lie and changes the green itself, never the ball.
    std::function<void(engine::SceneObject& green)> apply;
    bool green;
    bool bunker;
};

class BallLieWithinAStep : public BallOnCourse, public ::testing::WithParamInterface<LieChange> {};

TEST_P(BallLieWithinAStep, TheNextLookSeesTheChange) {
    engine::SceneObject& green = kit_.Ground("green", Vector3(0, 0, 0), 4.0f);
    DropPlaced(Vector3(0, 0, 0));
    // This first look gives anything remembered between looks a chance to go stale. No step is
    // taken from here to the second look, so a result kept for the whole step would fail.
    ball().UpdateGreenState();
    ASSERT_TRUE(ball().IsAtGreen());
    GetParam().apply(green);
    ball().UpdateGreenState();
    EXPECT_EQ(ball().IsAtGreen(), GetParam().green);
    EXPECT_EQ(ball().IsAtBunker(), GetParam().bunker);
}

// Each change goes by another route: position, collider switch, active flag and tag, with
// "Nothing" as the control. No other ground lies under the green, so taking it away leaves no lie,
// while the new tag turns the same collider into a bunker.
INSTANTIATE_TEST_SUITE_P(
    Changes, BallLieWithinAStep,
    ::testing::Values(LieChange{"Nothing", [](engine::SceneObject&) {}, true, false},
                      LieChange{"GreenMovedAway",
                                [](engine::SceneObject& g) {
                                    g.transform().SetPosition(Vector3(50, 0, 0));
                                },
                                false, false},
                      LieChange{"GreenColliderSwitchedOff",
                                [](engine::SceneObject& g) {
                                    g.GetComponent<engine::Collider>()->SetEnabled(false);
                                },
                                false, false},
                      LieChange{"GreenObjectDeactivated",
                                [](engine::SceneObject& g) { g.SetActive(false); }, false, false},
                      LieChange{"GreenRetaggedAsBunker",
                                [](engine::SceneObject& g) { g.SetTag("bunker"); }, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
