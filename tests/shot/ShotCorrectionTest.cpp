/*
 * Checks the correctors that change a shot after the strike: force, direction and putt, held
 * together by one manager. The tests write the predicted landing and the ball's velocity by hand,
 * call OnClubHit or LateUpdate directly, and read the changed velocity back, so little or no
 * simulated flight comes between cause and result. Each corrector has a level kept in the
 * preferences and scaled by the player's handicap, and the last test drives the same levels and
 * factors through the developer panel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "account/ClubsInfo.h"
#include "account/PlayerData.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RichText.h"
#include "platform/Checkbox.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/DDAManager.h"
#include "shot/DebugDDA.h"
#include "shot/DirectionDDA.h"
#include "shot/ForceDDA.h"
#include "shot/PlayerSetter.h"
#include "shot/PuttDDA.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

constexpr int kSurfaceLayer = BallState::kSurfaceTagLayer;
constexpr int kTerrainLayer = BallState::kTerrainLayer;

// The adaptive correction over a flat course: the ball at the origin, the hole along +z, the
// predicted landing set by the test (the landing prediction writes it in the game).
class ShotCorrectionTest : public golftest::GameFixture {
protected:
    // The order matters: the correctors are attached and linked to the manager before the first
    // frame, and the club, ground and ball velocity follow it, so that frame can't move the launch
    // the tests start from.
    void SetUp() override {
        GameFixture::SetUp();
        gm().mainMenu = false;
        engine::SceneObject& managers = gm().gameObject();
        dda_ = gm().ddaManager.get();
        // The two masks keep the tagged surfaces apart from the bare terrain, so a test can lay a
        // green or a rough over the ground without replacing it.
        dda_->testMask = 1 << kSurfaceLayer;
        dda_->terrainMask = 1 << kTerrainLayer;
        force_ = &managers.AddComponent<ForceDDA>();
        direction_ = &managers.AddComponent<DirectionDDA>();
        putt_ = &managers.AddComponent<PuttDDA>();
        dda_->forceDDA = force_;
        dda_->directionDDA = direction_;
        dda_->puttDDA = putt_;
        // This frame lets the new correctors start, which is when their default levels reach the
        // preferences. The first test reads them without any further step.
        Step(1);

        engine::SceneObject& clubObject = Create("Club");
        club_ = &clubObject.AddComponent<Club>();
        club_->hitSpeed = 30.0f;
        club_->clubType = ClubType::Iron;
        club_->clubId = ClubId::Drive;
        auto& selector = Create("Clubs").AddComponent<ClubSelector>();
        selector.club = club_;
        gm().clubSelector = &selector;
        gm().clubType = ClubType::Iron;

        // Centred 0.1 m down and 0.2 m thick, the box has its top at y = 0, and it runs from z =
        // -100 to z = 500. A hole at z = 2000 therefore lies far beyond it.
        Ground("terrain", Vector3(0, -0.1f, 200), Vector3(400, 0.2f, 600), kTerrainLayer);
        // A second body isn't added when the ball already has one. The added body has no gravity,
        // so a frame stepped inside a test doesn't bend the velocity that was set.
        if (ball().RigidBody() == nullptr) {
            auto& added = ball().gameObject().AddComponent<engine::Rigidbody>();
            added.SetUseGravity(false);
        }
        ball().transform().SetPosition(Vector3::zero());
        body().SetVelocity(Vector3(0, 10, 40));
        player().Handicap = 48.0f;  // the help at its stored level
        rig().grassMask = 1 << kSurfaceLayer;
    }

    // Lays a tagged box whose collider is centred on the given point, so callers pass y = -0.1
    // with a height of 0.2 to bring the top to y = 0. The tag is what tells one lie from another.
    engine::SceneObject& Ground(const std::string& tag, const Vector3& at, const Vector3& size,
                                int layer = kSurfaceLayer) {
        engine::SceneObject& surface = Create("Ground_" + tag);
        surface.SetTag(tag);
        surface.SetLayer(layer);
        surface.transform().SetPosition(at);
        surface.AddComponent<engine::BoxCollider>().SetSize(size);
        return surface;
    }

    void Hole(const Vector3& at) {
        engine::SceneObject& hole = Create("Hole");
        hole.transform().SetPosition(at);
        gm().hole = &hole;
    }

    engine::Rigidbody& body() { return *ball().RigidBody(); }
    // The fallback of -1 lies outside the range of a level, so a preference that was not written
    // can't pass for a stored 0.
    float Stored(const char* key) { return world().prefs().GetFloat(key, -1.0f); }

    DDAManager* dda_ = nullptr;
    ForceDDA* force_ = nullptr;
    DirectionDDA* direction_ = nullptr;
    PuttDDA* putt_ = nullptr;
    Club* club_ = nullptr;
};

TEST_F(ShotCorrectionTest, TheFirstStartStoresTheDefaultLevelOfEachHelp) {
    for (const char* key : {"ddaForceLevel", "ddaDirectionLevel", "ddaPuttLevel"}) {
        EXPECT_FLOAT_EQ(Stored(key), 0.5f) << key;
    }
}

TEST_F(ShotCorrectionTest, TheLevelStaysInItsRangeWhateverThePreferenceOrTheHandicapHolds) {
    // Starting 0.02 from each end makes a single step overshoot the range, and the stored value
    // has to stop exactly at the end.
    force_->SetDDALevel(0.98f);
    force_->SetDDALevel(force_->ddaLevel() + force_->ddaIncrement);
    EXPECT_FLOAT_EQ(Stored("ddaForceLevel"), 1.0f);
    force_->SetDDALevel(0.02f);
    force_->SetDDALevel(force_->ddaLevel() - force_->ddaDecrement);
    EXPECT_FLOAT_EQ(Stored("ddaForceLevel"), 0.0f);

    struct Case {
        float stored;
        float handicap;
        float effective;
    };
    // The effective level is the stored one, held to 0..1, times handicap / 48, held to 0..1
    // again: 0.5 x 24 / 48 = 0.25, while 1.0 x 96 / 48 = 2 is cut to 1. A stored 7 counts as 1, a
    // negative handicap gives 0, and a NaN falls back to the default 0.5.
    const std::vector<Case> cases{
        {0.5f, 24.0f, 0.25f}, {0.5f, 0.0f, 0.0f},  {1.0f, 96.0f, 1.0f},
        {1.0f, -5.0f, 0.0f},  {7.0f, 48.0f, 1.0f}, {std::nanf(""), 48.0f, 0.5f},
    };
    for (const Case& c : cases) {
        world().prefs().SetFloat("ddaDirectionLevel", c.stored);
        // The preference was written behind the corrector's back, so it has to start again to take
        // up the new value.
        direction_->Start();
        player().Handicap = c.handicap;
        EXPECT_FLOAT_EQ(direction_->GetDDALevel(), c.effective)
            << "stored " << c.stored << ", handicap " << c.handicap;
    }
}

TEST_F(ShotCorrectionTest, AShortShotTowardAReachableGreenIsStretchedByTheRootOfTheDistances) {
    Hole(Vector3(0, 0, 150));
    Ground("green", Vector3(0, -0.1f, 150), Vector3(40, 0.2f, 40));
    // With the direction help off, a change in the velocity's length can come from the force help
    // alone.
    dda_->enableDirectionDDA = false;
    ball().positionToFall = Vector3(0, 0, 120);
    force_->SetDDALevel(1.0f);
    player().Handicap = 24.0f;  // effective level 0.5
    const Vector3 before = body().velocity();
    dda_->OnClubHit();
    const float factor = body().velocity().magnitude() / before.magnitude();
    // The landing is 30 m short of the hole and the effective level is 0.5, so the aim is 120 +
    // 0.5 x 30 = 135 m. Distance grows with the square of the speed, hence the root: the speed
    // rises by about 1.061.
    EXPECT_NEAR(factor, std::sqrt(135.0f / 120.0f), 1e-4f);
    EXPECT_NEAR(ball().positionToFall.z, 135.0f, 1e-3f) << "the landing moves with it";
    EXPECT_FLOAT_EQ(Stored("ddaForceLevel"), 1.0f) << "raised, already at the top";
}

TEST_F(ShotCorrectionTest, ALandingAtTheHitPointGivesNoCorrectionAndAFiniteLaunch) {
    Hole(Vector3(0, 0, 150));
    // The landing distance is zero here, and a ratio of distances would divide by it. Both targets
    // are tried, the hole at 150 m and one at 2000 m that the club can't reach, and the forward
    // speed has to stay at 40.
    for (bool reachable : {true, false}) {
        gm().hole->transform().SetPosition(Vector3(0, 0, reachable ? 150.0f : 2000.0f));
        ball().positionToFall = Vector3::zero();
        body().SetVelocity(Vector3(0, 10, 40));
        dda_->OnClubHit();
        const Vector3 v = body().velocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_FLOAT_EQ(v.z, 40.0f) << (reachable ? "toward the green" : "toward good ground");
    }
}

TEST_F(ShotCorrectionTest, TheDirectionTurnsByTheSurfacesShareOfTheAngle) {
    // The hole 40 m ahead, well within the club's reach; the prediction 60 degrees to the right.
    Hole(Vector3(0, 0, 40));
    direction_->SetDDALevel(1.0f);
    dda_->enableForceDDA = false;
    struct Case {
        const char* tag;
        float correction;
    };
    for (const Case& c : {Case{"rough1", 6.0f}, Case{"tee", 0.0f}}) {
        engine::SceneObject& lie = Ground(c.tag, Vector3(0, -0.1f, 0), Vector3(400, 0.2f, 400));
        // The step that ends the previous case may have carried the ball off with its launch
        // velocity, so it goes back to the origin first.
        ball().transform().SetPosition(Vector3::zero());
        const Vector3 predicted = engine::Quaternion::Euler(0, 60, 0) * Vector3(0, 0, 40);
        ball().positionToFall = predicted;
        const Vector3 launch = engine::Quaternion::Euler(0, 60, 0) * Vector3(0, 0, 40);
        body().SetVelocity(launch);
        dda_->OnClubHit();
        const float turned = Vector3::SignedAngle(launch, body().velocity(), Vector3::up());
        // The launch points 60 degrees right of the hole, so a turn back toward it is negative
        // about up. On rough1 the share is a tenth, 6 of the 60 degrees, and on the tee nothing is
        // turned.
        EXPECT_NEAR(turned, -c.correction, 1e-3f) << c.tag << ": toward the hole";
        engine::Destroy(lie);
        // The old surface has to be gone before the next case lays its own in the same place, or
        // two tags would lie under the ball.
        Step(1);
    }
}

TEST_F(ShotCorrectionTest, NoHelpForAPutterOrOffTheGreenForThePuttHelp) {
    Hole(Vector3(0, 0, 120));
    ball().positionToFall = Vector3(0, 0, 100);
    club_->clubType = ClubType::Putt;
    dda_->OnClubHit();
    EXPECT_FLOAT_EQ(body().velocity().z, 40.0f) << "force and direction leave putts alone";
    club_->puttMode = true;
    // Putt mode is on, but no green has been laid in this test, so the condition fails on the
    // place and not on the club.
    EXPECT_FALSE(putt_->CheckConditions()) << "the headset is not over the green";
}

TEST_F(ShotCorrectionTest, APuttRollingTowardTheCupIsDrawnIntoTheSpeedBand) {
    Hole(Vector3(0, 0, 5));
    Ground("green", Vector3(0, -0.1f, 0), Vector3(30, 0.2f, 30));
    // The putt help asks for the player's rig over the green. The surface reaches 15 m from the
    // origin, so one metre behind the ball is well inside it.
    rig().transform().SetPosition(Vector3(0, 1, -1));
    club_->clubType = ClubType::Putt;
    club_->puttMode = true;
    putt_->SetDDALevel(1.0f);
    ASSERT_TRUE(putt_->CheckConditions());
    putt_->OnClubHit();
    // The strike records the distance from the ball at the origin to the hole, 5 m, which the
    // later frames weigh their correction by.
    EXPECT_FLOAT_EQ(putt_->shotDistance, 5.0f);

    // Near the cup, fast and a little off line.
    ball().data.state = BallStateBase::State::Hit;
    ball().transform().SetPosition(Vector3(0, 0, 4));
    // The ball is 1 m from the cup, about 5.7 degrees off line, and its speed is the root of 0.09
    // + 9 = 9.09, the bound used below.
    body().SetVelocity(Vector3(0.3f, 0, 3));
    const float angleBefore = Vector3::Angle(body().velocity(), Vector3::forward());
    // Called directly, so one correction is measured without a physics step changing the velocity
    // as well.
    putt_->LateUpdate();
    const Vector3 v = body().velocity();
    EXPECT_LT(Vector3::Angle(v, Vector3::forward()), angleBefore) << "turned toward the cup";
    EXPECT_LT(v.magnitude(), std::sqrt(9.09f)) << "slowed toward the good speed";

    // From the cup itself there is no distance to weigh by: the speed stays finite.
    putt_->shotDistance = 0.0f;
    body().SetVelocity(Vector3(0, 0, 3));
    putt_->LateUpdate();
    EXPECT_TRUE(std::isfinite(body().velocity().z));
}

TEST_F(ShotCorrectionTest, TheDeveloperPanelShowsOverridesAndTunesTheCorrectors) {
    engine::SceneObject& panelObject = Create("DebugDDA");
    auto& panel = panelObject.AddComponent<DebugDDA>();
    panel.force = force_;
    panel.direction = direction_;
    panel.putt = putt_;
    panel.forceLevelText = &Create("ForceText").AddComponent<engine::RichText>("");
    panel.forceOverride = &Create("ForceOverride").AddComponent<Checkbox>();
    // The link lets the manager's ShowLevels reach the panel's texts.
    dda_->debug = &panel;

    force_->SetDDALevel(0.3f);
    dda_->ShowLevels();
    EXPECT_EQ(panel.forceLevelText->text(), "0.30");

    // Setting a level on the panel also switches the override on, and from then on the corrector
    // answers with the panel's 0.8 in place of its own 0.3.
    panel.SetForceLevel(0.8f);
    EXPECT_TRUE(force_->overrideDDALevel);
    EXPECT_TRUE(panel.forceOverride->GetBool());
    EXPECT_FLOAT_EQ(force_->GetDDALevel(), 0.8f);

    // One factor moves the four surface factors together. Divided by 2.0, the expected values are
    // 0.72, 0.29, 0.57 and 1.0, so the surfaces keep their proportions.
    panel.SetDirectionFactor(2.0f);
    EXPECT_FLOAT_EQ(direction_->correctionFactorGreen, 1.44f);
    EXPECT_FLOAT_EQ(direction_->correctionFactorFairway, 0.58f);
    EXPECT_FLOAT_EQ(direction_->correctionFactorFirstCut, 1.14f);
    EXPECT_FLOAT_EQ(direction_->correctionFactorOut, 2.0f);

    panel.SetIncrement(0.2f);
    EXPECT_FLOAT_EQ(putt_->ddaIncrement, 0.2f);
    // A restart puts the three stored levels back to 0.5 and refreshes the text, although the
    // force level had been changed twice above.
    panel.RestartDDA();
    for (const char* key : {"ddaForceLevel", "ddaDirectionLevel", "ddaPuttLevel"}) {
        EXPECT_FLOAT_EQ(Stored(key), 0.5f) << key;
    }
    EXPECT_EQ(panel.forceLevelText->text(), "0.50");
}

}  // namespace
