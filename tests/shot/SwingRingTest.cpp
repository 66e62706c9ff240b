#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "account/ClubSelector.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/SphereCollider.h"
#include "scenes/ClubAssembly.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/Swing.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

constexpr float kGap = 0.05f;

// A swing ring built from a trigger-volume template, counting the volumes the club enters.
class SwingRingTest : public testing_support::WorldTest {
protected:
    SwingRingTest() {
        volume = &scene().CreateTemplate("Volume");
        volume->SetTag("swing");
        auto& shape = volume->AddComponent<engine::SphereCollider>();
        shape.SetIsTrigger(true);
        // Apart from its neighbours, 0.29 m away on the ring.
        shape.SetRadius(0.12f);
        object = &Create("Swing");
        object->SetActive(false);
        swing = &object->AddComponent<Swing>();
        swing->colliderPrefab = volume;
    }
    void Build() { object->SetActive(true); }
    // Volumes entered one after another, kGap seconds apart.
    void Sweep(int from, int to) {
        const int step = from <= to ? 1 : -1;
        for (int k = from;; k += step) {
            swing->OnColliderHit("coll_" + std::to_string(k));
            Step(1, kGap);
            if (k == to) {
                break;
            }
        }
    }

    engine::SceneObject* volume = nullptr;
    engine::SceneObject* object = nullptr;
    Swing* swing = nullptr;
};

TEST_F(SwingRingTest, TheRingIsLaidOutFromItsTemplate) {
    Build();
    ASSERT_EQ(swing->volumes.size(), 35u);
    for (int k : {1, 16, 31, 35}) {
        const engine::SceneObject& v = *swing->volumes[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(v.name(), "coll_" + std::to_string(k));
        EXPECT_EQ(v.parent()->name(), "colliders");
        const float theta = (90.0f - static_cast<float>(k - 1) * 8.25f) * engine::Mathf::Deg2Rad;
        EXPECT_NEAR(
            Vector3::Distance(v.transform().localPosition(),
                              Vector3(2.0f * std::cos(theta), 0.0f, 2.0f * std::sin(theta))),
            0.0f, 1e-4f)
            << k;
        // Green up to one past the full swing, yellow beyond.
        EXPECT_EQ(swing->volumeColors[static_cast<std::size_t>(k - 1)].y, 1.0f);
        EXPECT_EQ(swing->volumeColors[static_cast<std::size_t>(k - 1)].x, k > 31 ? 1.0f : 0.0f)
            << k;
    }
}

TEST_F(SwingRingTest, AnInertiaDelayNotBelowTheMaximumDelayIsLoggedAndTheRingStillBuilt) {
    swing->inertiaDelay = 0.2f;
    Build();
    EXPECT_TRUE(log().ContainsExactly("InertiaDelay should be lower than maxDelay"));
    EXPECT_EQ(swing->volumes.size(), 35u);
}

TEST_F(SwingRingTest, ASweepCountsItsVolumesAndAPauseFallsBackToTheLastOne) {
    swing->enableInertia = false;
    Build();
    Sweep(1, 20);
    EXPECT_EQ(swing->GetCheckedSteps(), 20);
    // Back through two volumes: the sweep keeps its count.
    Sweep(19, 18);
    EXPECT_EQ(swing->GetCheckedSteps(), 20);
    // A pause longer than 0.2 s ends the sweep at the last volume entered.
    Step(1, 0.25f);
    EXPECT_EQ(swing->GetCheckedSteps(), 18);
    // And the next volume starts a new count.
    Sweep(25, 25);
    EXPECT_EQ(swing->GetCheckedSteps(), 25);
}

TEST_F(SwingRingTest, AVolumeAtTheStartRightAfterTheEndStartsANewCount) {
    swing->enableInertia = false;
    Build();
    Sweep(20, 24);
    Sweep(2, 2);
    EXPECT_EQ(swing->GetCheckedSteps(), 2);
    // After a volume not near the end the start continues the sweep.
    Sweep(4, 10);
    Sweep(3, 3);
    EXPECT_EQ(swing->GetCheckedSteps(), 10);
}

TEST_F(SwingRingTest, OnlyTheRingsOwnVolumesCount) {
    Build();
    swing->enableInertia = false;
    for (const std::string& name : {"coll_", "coll_x", "collider", "coll_7b", "other_7"}) {
        swing->OnColliderHit(name);
        EXPECT_EQ(swing->currentCollider, -1) << name;
    }
    // The club's detector reports volumes tagged "swing" only.
    SwingQuest& detector = Create("Club").AddComponent<SwingQuest>();
    detector.swing = swing;
    engine::SceneObject& untagged = Create("coll_5");
    detector.OnTriggerEnter(untagged.AddComponent<engine::SphereCollider>());
    EXPECT_EQ(swing->currentCollider, -1);
    detector.OnTriggerEnter(*swing->volumes[4]->GetComponent<engine::SphereCollider>());
    EXPECT_EQ(swing->currentCollider, 5);
}

// The club hand as the game builds it: its head's detector hears the volumes it passes through.
TEST_F(SwingRingTest, TheClubInTheRigsHandCountsTheVolumesItSweepsThrough) {
    swing->enableInertia = false;
    Build();
    engine::Transform& hand = Create("Hand").transform();
    ClubSelector& selector = Scenes::BuildClubHand(hand, ClubId::Drive);
    Club& club = *selector.GetSelectedClub();
    club.gameObject().SetActive(true);
    club.clubEnd->gameObject().GetComponent<SwingQuest>()->swing = swing;
    // The head (0.95 m along the shaft) goes round the ring through its first ten volumes.
    for (int k = 1; k <= 10; ++k) {
        hand.SetPosition(swing->volumes[static_cast<std::size_t>(k - 1)]->transform().position() -
                         Vector3(0.0f, 0.0f, 0.95f));
        Step(1, kGap);
    }
    EXPECT_EQ(swing->GetCheckedSteps(), 10);
}

TEST_F(SwingRingTest, NearTheTopTheCountRunsOnToTheTopAndBackDown) {
    Build();
    Sweep(20, 25);
    int highest = 0;
    for (int i = 0; i < 40; ++i) {
        Step(1, 0.11f);
        highest = std::max(highest, swing->GetCheckedSteps());
    }
    EXPECT_EQ(highest, 31);
    // Back down out of the band, where it stops.
    EXPECT_EQ(swing->GetCheckedSteps(), 24);
    EXPECT_EQ(swing->inertiaInc, 0);
}

TEST_F(SwingRingTest, TheBonusRatesTheSwingAndTwentySevenVolumesAreNotEnoughForGreat) {
    struct Case {
        float checked;
        float hitSpeed;
        SwingEval eval;
    };
    Build();
    for (const Case& c :
         {Case{27.0f, 1.0f, SwingEval::Good}, Case{28.0f, 1.0f, SwingEval::Great},
          Case{28.0f, 0.99f, SwingEval::Good}, Case{14.0f, 0.5f, SwingEval::Good},
          Case{13.0f, 0.5f, SwingEval::Normal}, Case{30.0f, 0.4f, SwingEval::Normal},
          Case{34.0f, 1.0f, SwingEval::Great}}) {
        swing->checkedSteps = c.checked;
        const float bonus = swing->GetBonus();
        EXPECT_EQ(swing->EvaluateSwing(c.hitSpeed, bonus), c.eval) << c.checked;
        EXPECT_EQ(swing->swingEval, c.eval);
    }
    swing->checkedSteps = 15.0f;
    EXPECT_FLOAT_EQ(swing->GetBonus(), 0.5f);
    EXPECT_EQ(swing->debugSwingText, "5.00 / 10");
    swing->linealOutput = false;
    EXPECT_NEAR(swing->GetBonus(), 1.0f - std::sqrt(0.75f), 1e-6f);
}

TEST_F(SwingRingTest, TheSwingSpeedIsFullSwingsASecondAboveAThirdOfTheRing) {
    swing->enableInertia = false;
    Build();
    Sweep(1, 10);
    EXPECT_EQ(swing->GetSpeed(), 0.0f);
    Sweep(11, 20);
    const float elapsed = engine::Time::time() - swing->maxBonusTime;
    EXPECT_NEAR(swing->GetSpeed(), 20.0f / elapsed / 30.0f, 1e-4f);
    // In the step that began the sweep no time has passed: no pace, not an infinite one.
    swing->maxBonusTime = engine::Time::time();
    EXPECT_EQ(swing->GetSpeed(), 0.0f);
}

TEST_F(SwingRingTest, TheHitMarkerIsPutAtTheBallFacingAsTheSetter) {
    HitError& marker = Create("Player").AddComponent<HitError>();
    marker.transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    marker.plane = &Create("Plane").transform();
    marker.Place(Vector3(1.0f, 0.0f, 3.0f), Vector3(10.0f, 90.0f, 5.0f));
    EXPECT_EQ(marker.plane->position(), Vector3(1.0f, 0.0f, 3.0f));
    EXPECT_NEAR(marker.plane->forward().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(marker.ballDistance, 3.0f);
}

TEST(ClubWindSound, TheSwooshGrowsWithTheHandsSpeed) {
    struct Case {
        float speed, volume, pitch;
    };
    ClubWindSound sound;
    for (const Case& c : {Case{0.4f, 0.0f, 1.0f}, Case{0.5f, 0.0f, 0.4f}, Case{2.75f, 0.25f, 0.55f},
                          Case{5.0f, 1.0f, 1.0f}, Case{9.0f, 1.0f, 1.0f}}) {
        sound.pitch = 1.0f;
        sound.Apply(c.speed);
        EXPECT_NEAR(sound.volume, c.volume, 1e-5f) << c.speed;
        EXPECT_NEAR(sound.pitch, c.pitch, 1e-5f) << c.speed;
    }
}

}  // namespace
