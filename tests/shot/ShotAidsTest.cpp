/*
 * Checks the small helpers around a shot: catching the ball by hand, the coin that marks it, the
 * wind rose and the sound in the cup. Each test builds its helper through the scene-building
 * functions and then either calls the trigger handlers directly, standing in for physics contacts,
 * or steps the world to let time pass. What is checked is the state left on the objects, such as
 * physics flags, parent and active state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "scenes/CourseHoles.h"
#include "scenes/CourseLayers.h"
#include "scenes/ShotAids.h"
#include "shot/BallCoin.h"
#include "shot/CatchDetector.h"
#include "shot/HoleSound.h"
#include "shot/WindRose.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

class ShotAids : public testing_support::WorldTest {
protected:
    // The layers are configured after the base set-up and before a test body puts its ball on the
    // ball layer.
    void SetUp() override {
        WorldTest::SetUp();
        Scenes::CourseLayers::Configure();
    }
    // Makes a new object on each call. The release check passes a second thumb object to the exit
    // handler, so a finger has to be recognised by its name and not by its identity.
    engine::Collider& Finger(const std::string& name) {
        return Create(name).AddComponent<engine::SphereCollider>();
    }
};

TEST_F(ShotAids, TheHandCatchesWithTheThumbAndTwoFingersOnly) {
    struct Case {
        const char* what;
        bool thumb;
        std::vector<std::string> fingers;
        bool caught;
    };
    const std::vector<Case> cases{
        {"four fingers without the thumb",
         false,
         {"Hand_Index3_collider", "Hand_Middle3_collider", "Hand_Ring3_collider",
          "Hand_Pinky3_collider"},
         false},
        {"the thumb and one finger", true, {"Hand_Index3_collider"}, false},
        {"the thumb and two fingers", true, {"Hand_Ring3_collider", "Hand_Pinky3_collider"}, true},
    };
    for (const Case& c : cases) {
        // A new hand and detector for each case keep the fingers counted in one case from adding
        // to the next.
        engine::SceneObject& hand = Create("Hand");
        CatchDetector& detector = Scenes::AddCatchDetector(hand);
        engine::SceneObject& ball = Create("Ball");
        ball.SetLayer(Scenes::CourseLayers::kBall);
        auto& ballCollider = ball.AddComponent<engine::SphereCollider>();
        auto& body = ball.AddComponent<engine::Rigidbody>();
        // Starting from a kinematic body makes the restore visible: a held ball is non-kinematic,
        // without gravity and a trigger, and all three must return to their earlier values on
        // release.
        body.SetIsKinematic(true);
        // The ball enters before the fingers here, so the catch is completed by the last finger to
        // close. The next test closes the fingers first and brings the ball in last; both orders
        // must work.
        detector.OnTriggerEnter(ballCollider);
        if (c.thumb) {
            detector.OnTriggerEnter(Finger("Hand_Thumb3_collider"));
        }
        for (const std::string& f : c.fingers) {
            detector.OnTriggerEnter(Finger(f));
        }
        EXPECT_EQ(detector.IsHolding(), c.caught) << c.what;
        if (c.caught) {
            EXPECT_FALSE(body.useGravity()) << c.what;
            EXPECT_FALSE(body.isKinematic()) << c.what;
            EXPECT_TRUE(ballCollider.isTrigger()) << c.what;
            // Opening the hand gives the ball back as it was.
            detector.OnTriggerExit(Finger("Hand_Thumb3_collider"));
            EXPECT_FALSE(detector.IsHolding());
            EXPECT_EQ(ball.transform().parent(), nullptr);
            EXPECT_TRUE(body.useGravity());
            EXPECT_TRUE(body.isKinematic());
            EXPECT_FALSE(ballCollider.isTrigger());
            EXPECT_TRUE(log().Contains("** CATCH"));
            EXPECT_TRUE(log().Contains("** RELEASE"));
        }
    }
}

TEST_F(ShotAids, AHeldBallThatLeavesTheHandIsGivenBack) {
    engine::SceneObject& hand = Create("Hand");
    CatchDetector& detector = Scenes::AddCatchDetector(hand);
    engine::SceneObject& ball = Create("Ball");
    ball.SetLayer(Scenes::CourseLayers::kBall);
    auto& ballCollider = ball.AddComponent<engine::SphereCollider>();
    auto& body = ball.AddComponent<engine::Rigidbody>();
    for (const char* name :
         {"Hand_Thumb3_collider", "Hand_Index3_collider", "Hand_Middle3_collider"}) {
        detector.OnTriggerEnter(Finger(name));
    }
    detector.OnTriggerEnter(ballCollider);
    ASSERT_TRUE(detector.IsHolding());
    // The hand stands at the origin, so the ball is 1 unit away. One step closes a fifth of that
    // gap, leaving x = 1 - 0.2 = 0.8.
    ball.transform().SetPosition(Vector3(1, 0, 0));
    Step(1);
    EXPECT_NEAR(ball.transform().position().x, 0.8f, 0.05f) << "pulled a fifth of the way in";
    // The fingers are still closed, so it is the ball's own exit that ends the hold, clears the
    // caught object and gives gravity back.
    detector.OnTriggerExit(ballCollider);
    EXPECT_FALSE(detector.catchingObject);
    EXPECT_EQ(ball.transform().parent(), nullptr);
    EXPECT_TRUE(body.useGravity());
}

TEST_F(ShotAids, TheCoinMarksTheBallThreeSecondsAfterItComesIntoPlay) {
    engine::SceneObject& ball = Create("Ball");
    // The ball is inactive when the coin is added and for the first step, so the count starts at
    // the later activation.
    ball.SetActive(false);
    BallCoin& coin = Scenes::AddBallCoin(scene(), ball);
    Step(1);
    ball.transform().SetPosition(Vector3(2, 0, 5));
    ball.SetActive(true);
    Step(100);  // 2 s
    EXPECT_FALSE(coin.coin->activeSelf());
    // These 60 steps add 1.2 s to the 2 s before, 3.2 s in all, which passes the three-second
    // mark.
    Step(60);
    EXPECT_TRUE(coin.coin->activeSelf());
    EXPECT_EQ(coin.coin->transform().position(), Vector3(2, 0, 5));
    ball.SetActive(false);
    Step(1);
    EXPECT_FALSE(coin.coin->activeSelf());
    // Taken away before its time, the ball shows no coin.
    ball.SetActive(true);
    // The ball is in play for 1 s and then gone for 4 s. The coin staying hidden shows that taking
    // the ball away cancels the count.
    Step(50);
    ball.SetActive(false);
    Step(200);
    EXPECT_FALSE(coin.coin->activeSelf());
}

TEST_F(ShotAids, TheWindRoseStaysHiddenOutsideAGame) {
    WindRose& rose = Scenes::AddWindRose(scene());
    // A few steps give the rose time to update; with no game running, both the rule and the
    // container it controls must say hidden.
    Step(3);
    EXPECT_FALSE(WindRose::ShouldShow());
    EXPECT_FALSE(rose.container->gameObject().activeSelf());
}

TEST_F(ShotAids, EveryCourseCupPlaysTheBallDroppingIn) {
    // Builds the first forest hole from its own record, then steps once so the new objects can
    // start before the cup is looked up by name.
    Scenes::CourseHoles::Build(scene(), "forest", 1, Scenes::CourseHoles::RecordFor("forest", 1));
    Step(1);
    engine::SceneObject* cup = engine::SceneObject::Find("CupSound");
    ASSERT_NE(cup, nullptr);
    const HoleSound* sound = cup->GetComponent<HoleSound>();
    // The fatal assertions stop the test before the next line would go through a missing
    // component, source or clip.
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->audioSource);
    ASSERT_TRUE(sound->audioSource->clip);
    // As a trigger, the cup's collider reports the ball coming in without blocking its fall.
    EXPECT_TRUE(cup->GetComponent<engine::Collider>()->isTrigger());
}

}  // namespace
