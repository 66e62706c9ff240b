/*
 * Drives the flexible camera and its state machine through hand-built situations and checks which
 * state is entered and where the camera ends up. Load turns JSON texts into a set of states, gives
 * it to the CameraSM and starts it; after that, events such as OnStopBall or a call of Update
 * follow the links between the states. The rule tests call the machine directly with the ball, its
 * flags and timePassed written by hand. The placement tests select the flexible camera and run
 * world steps instead, so that the camera's own frame update moves it. Step counts rest on 0.02 s
 * a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraSMState.h"
#include "round/GolfManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/PlayerOffset.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// The flexible camera of the game's long-lived scene over a small course of tagged colliders:
// a terrain slab, and course surfaces carrying the lie tags.
class CameraFlexibleTest : public golftest::GameFixture {
protected:
    // The base fixture comes first because cameras() and gm() are used right after it. The hole
    // goes to z = 100 straight ahead of the origin, and the distance cases below count on that
    // number.
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& camera = *cameras().GetCamera(CameraType::Flexible);
        sm_ = camera.GetComponent<CameraSM>();
        flexible_ = camera.GetComponent<CameraFlexible>();
        gm().mainMenu = false;
        hole_ = &Create("Hole");
        hole_->transform().SetPosition(Vector3(0.0f, 0.0f, 100.0f));
        gm().hole = hole_;
    }
    // States from JSON texts; the machine enters `first`.
    void Load(const std::vector<std::pair<std::string, std::string>>& texts, const char* first) {
        states_ = std::make_shared<CameraStates>();
        LoadCameraStates(*states_, texts);
        // A text that fails to load ends Load before the machine is touched. The assertion returns
        // from this helper only, so the calling test still runs on. errors.front() is evaluated
        // just on failure, when the list has an entry.
        ASSERT_TRUE(states_->errors.empty()) << states_->errors.front();
        sm_->states = states_;
        sm_->initialState = states_->Find(first);
        sm_->OnGameStarted();
    }
    std::string Current() {
        return sm_->GetCurrentState() != nullptr ? sm_->GetCurrentState()->name : "none";
    }
    // The tag doubles as the object's name. The box is centred on the position, so its top lies at
    // centre.y + size.y / 2: the green below, centred at -0.5 and 1 high, has its top at y = 0.
    engine::SceneObject& Surface(const std::string& tag, const Vector3& centre, const Vector3& size,
                                 int layer) {
        engine::SceneObject& surface = Create(tag);
        surface.SetTag(tag);
        surface.SetLayer(layer);
        surface.transform().SetPosition(centre);
        surface.AddComponent<engine::BoxCollider>().SetSize(size);
        return surface;
    }
    void BallAt(const Vector3& at) { ball().transform().SetPosition(at); }

    CameraSM* sm_ = nullptr;
    CameraFlexible* flexible_ = nullptr;
    engine::SceneObject* hole_ = nullptr;
    // Shared with sm_->states, so the states found by name stay alive for as long as the fixture
    // or the machine holds the set.
    std::shared_ptr<CameraStates> states_;
};

// The ball's three flags at the stop, and whether the state has an onOut link at all. Keeping the
// link apart from the flag lets a case be out of course with nowhere to go for it.
struct StopCase {
    const char* name;
    bool out, bunker, cup;
    bool withOut;
    const char* expected;
};

class CameraStopPriority : public CameraFlexibleTest,
                           public testing::WithParamInterface<StopCase> {};

// At the stop: out of course over the bunker, the bunker over the cup, the cup over the plain
// stop; a condition without its target passes to the next.
TEST_P(CameraStopPriority, PicksTheFirstConditionWithATarget) {
    const StopCase& c = GetParam();
    // The fragment carries its own trailing comma, so the JSON stays valid both with it and when
    // it is left empty.
    const std::string out = c.withOut ? R"("onOut": "Out", )" : "";
    Load({{"Flight",
           "{" + out + R"("onBunker": "Bunker", "onHole": "Cup", "onStopBall": "Stopped"})"},
          {"Out", "{}"},
          {"Bunker", "{}"},
          {"Cup", "{}"},
          {"Stopped", "{}"}},
         "Flight");
    // The flags are written straight into the ball's data and the machine is told of the stop by
    // hand. No world step comes between, so nothing else can change the flags first.
    ball().data.outOfCourse = c.out;
    ball().data.atBunker = c.bunker;
    ball().data.atHole = c.cup;
    sm_->OnStopBall();
    EXPECT_EQ(Current(), c.expected);
}

// The first two cases differ only in the onOut link: the same three flags lead to Out with it and
// to Bunker without it. The lambda makes the case name part of the test name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stops, CameraStopPriority,
    testing::Values(StopCase{"OutWins", true, true, true, true, "Out"},
                    StopCase{"OutWithoutTarget", true, true, true, false, "Bunker"},
                    StopCase{"BunkerOverCup", false, true, true, true, "Bunker"},
                    StopCase{"Cup", false, false, true, true, "Cup"},
                    StopCase{"Plain", false, false, false, true, "Stopped"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DistanceCase {
    const char* name;
    float ballZ;  // the hole is at z = 100
    bool withLess;
    // INFINITY stands for no limit and leaves the key out of the JSON.
    float maxSpeed;
    const char* expected;
};

class CameraDistanceRule : public CameraFlexibleTest,
                           public testing::WithParamInterface<DistanceCase> {};

// The ball is put at a fixed distance and the clock is moved across minTimeToChange, so that one
// Update shows the rule still held back and the next one shows its choice.
TEST_P(CameraDistanceRule, NearOrFarFromTheHoleOnceTheShotHasRunLongEnough) {
    const DistanceCase& c = GetParam();
    const std::string less = c.withLess ? R"("onLessDistanceToHole": "Near", )" : "";
    // JSON has no number for infinity, so such a value must not reach std::to_string. A limit of 0
    // is written as 0.000000 and does count as a limit.
    const std::string speed =
        std::isinf(c.maxSpeed) ? "" : R"("maxSpeedToChange": )" + std::to_string(c.maxSpeed) + ", ";
    Load({{"Flight", "{" + less + speed +
                         R"("distanceToChange": 10, "minTimeToChange": 1,
                            "onMoreDistanceToHole": "Far"})"},
          {"Near", "{}"},
          {"Far", "{}"}},
         "Flight");
    BallAt(Vector3(0.0f, 0.0f, c.ballZ));
    // At exactly the minimum of 1 the rule must not fire yet; 1.01 is past it. The comparison is
    // therefore strict, and both values are needed to pin that down.
    flexible_->timePassed = 1.0f;
    sm_->Update();
    EXPECT_EQ(Current(), "Flight") << "not before the shot has run more than minTimeToChange";
    flexible_->timePassed = 1.01f;
    sm_->Update();
    EXPECT_EQ(Current(), c.expected);
}

// With the hole at 100 and a limit of 10, z = 95 is 5 m away and near, z = 90 is exactly 10 m and
// still near, and z = 50 is far. Without a near link even 5 m takes the far one. A speed limit of
// 0 blocks the change altogether.
INSTANTIATE_TEST_SUITE_P(Distances, CameraDistanceRule,
                         testing::Values(DistanceCase{"Near", 95.0f, true, INFINITY, "Near"},
                                         DistanceCase{"AtTheLimit", 90.0f, true, INFINITY, "Near"},
                                         DistanceCase{"Far", 50.0f, true, INFINITY, "Far"},
                                         DistanceCase{"NearWithOnlyFar", 95.0f, false, INFINITY,
                                                      "Far"},
                                         DistanceCase{"TooFast", 95.0f, true, 0.0f, "Flight"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The green link fires only for a state whose last hit started on the green.
TEST_F(CameraFlexibleTest, TheGreenLinkNeedsAHitFromTheGreen) {
    // onClubHit leads back to Putt itself, so the machine can receive a hit and record where it
    // started without leaving the state under test.
    Load({{"Putt", R"({"onGreen": "OverGreen", "onClubHit": "Putt"})"}, {"OverGreen", "{}"}},
         "Putt");
    Surface("green", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f),
            Scenes::CourseLayers::kSurface);
    BallAt(Vector3(0.0f, 0.2f, 0.0f));
    // The ball already lies over the green here, which shows that its position alone does not open
    // the link.
    Step();
    sm_->Update();
    EXPECT_EQ(Current(), "Putt") << "this state never received a hit";
    // Set before the hit, because the hit is what stores the starting lie in _startOnGreen.
    ball().data.atGreen = true;
    sm_->OnClubHit();
    EXPECT_TRUE(states_->Find("Putt")->_startOnGreen);
    sm_->Update();
    EXPECT_EQ(Current(), "OverGreen");
}

// A shot stands where its references and offsets put it, looks at its aim and sets the zoom.
TEST_F(CameraFlexibleTest, TheShotPlacesTheCameraAimsAndZooms) {
    // With the player at the origin and the hole straight ahead on z, fromOffset itself is the
    // expected camera position: (2, 5, -10).
    playerOffset().player->SetPosition(Vector3::zero());
    Load({{"Address", R"({"shot": {"fromReferences": ["player"], "toReferences": ["hole"],
                                   "fromOffset": {"x": 2, "y": 5, "z": -10},
                                   "initialZoom": 200}})"}},
         "Address");
    cameras().usesFlexible = true;
    cameras().SelectCamera(CameraType::Flexible);
    Step();
    const engine::Transform& camera = flexible_->transform();
    EXPECT_NEAR(camera.position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(camera.position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(camera.position().z, -10.0f, 1e-3f);
    const Vector3 toHole = (hole_->transform().position() - camera.position()).normalized();
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.9999 allows the aim to be off by about 0.8 degrees.
    EXPECT_GT(Vector3::Dot(camera.forward(), toHole), 0.9999f);
    // The zoom is not the angle itself: 200 comes out as a field of view of 40.
    EXPECT_NEAR(flexible_->GetComponent<engine::Camera>()->fieldOfView, 40.0f, 1e-4f);
}

// A camera that would end below the terrain stands the safety margin above it.
TEST_F(CameraFlexibleTest, TheCameraKeepsItsMarginAboveTheTerrain) {
    playerOffset().player->SetPosition(Vector3::zero());
    // The slab is centred at y = 5 and is 10 high, so its top is at y = 10, and it reaches from z
    // = -20 to 0. The shot asks for (0, 3, -10), which is inside it, and the camera has to come
    // out at 10 plus secureMargin.
    Surface("hill", Vector3(0.0f, 5.0f, -10.0f), Vector3(20.0f, 10.0f, 20.0f),
            Scenes::CourseLayers::kTerrain);
    Load({{"Low", R"({"shot": {"fromReferences": ["player"], "toReferences": ["hole"],
                               "fromOffset": {"y": 3, "z": -10}}})"}},
         "Low");
    cameras().usesFlexible = true;
    cameras().SelectCamera(CameraType::Flexible);
    Step();
    EXPECT_NEAR(flexible_->transform().position().y, 10.0f + flexible_->secureMargin, 1e-3f);
}

// Moves of zero length are done at once: no division by zero sends the camera nowhere.
TEST_F(CameraFlexibleTest, AZeroDurationMoveLandsOnItsEnd) {
    playerOffset().player->SetPosition(Vector3::zero());
    // Both moves and the zoom change last 0 s. The camera must be at the end of its movement at
    // once: the hole at (0, 0, 100) raised by 4, not the player's place where the shot begins.
    Load({{"Cut", R"({"shot": {"fromReferences": ["player"], "toReferences": ["hole"],
                               "movingFrom": true, "fromMovementDuration": 0,
                               "endFromReferences": ["hole"], "endFromOffset": {"y": 4},
                               "zoomChangeDuration": 0, "initialZoom": 100, "endZoom": 50,
                               "movingTo": true, "toMovementDuration": 0,
                               "endToReferences": ["player"]}})"}},
         "Cut");
    cameras().usesFlexible = true;
    cameras().SelectCamera(CameraType::Flexible);
    Step();  // the shot's first frame, with its clock still at 0
    const Vector3 p = flexible_->transform().position();
    // Zero time divided by zero duration would give NaN, so finiteness is asserted before the
    // position is compared.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.z, 100.0f, 1e-3f);
    EXPECT_NEAR(p.y, 4.0f, 1e-3f);
}

// Each change restarts the shot clock; the timed link fires once it reaches the state's time.
TEST_F(CameraFlexibleTest, TheShotClockFiresTheTimedLink) {
    Load({{"First", R"({"secondsToChange": 0.5, "onSecondsPassed": "Second"})"}, {"Second", "{}"}},
         "First");
    cameras().usesFlexible = true;
    cameras().SelectCamera(CameraType::Flexible);
    // 24 steps are 0.48 s, just short of the 0.5 s link; two more make 0.52 s and cross it. The
    // new state's clock can then have run for no more than a step or two, hence the bound of 0.05.
    Step(24);
    EXPECT_EQ(Current(), "First");
    Step(2);
    EXPECT_EQ(Current(), "Second");
    EXPECT_LT(flexible_->timePassed, 0.05f) << "the clock restarted";
    EXPECT_TRUE(log().Contains("Testing: change to Second"));
}

// The playable-ground search walks from the wanted position toward the rails and stops over the
// first course surface, 10.2 m above the terrain a little further in.
TEST_F(CameraFlexibleTest, TheNoOutSearchStopsOverTheFirstPlayableSurface) {
    // The top of the terrain is at y = 0, so the height expected below is the clearance of 10.2
    // itself.
    Surface("terrain", Vector3(0.0f, -1.0f, 50.0f), Vector3(400.0f, 2.0f, 400.0f),
            Scenes::CourseLayers::kTerrain);
    engine::SceneObject& rail = Surface("returnCamera", Vector3(0.0f, 0.0f, 100.0f),
                                        Vector3(1.0f, 1.0f, 1.0f), Scenes::CourseLayers::kTrigger);
    flexible_->returnPointColliders = {&rail};
    const Vector3 wanted(0.0f, 30.0f, 0.0f);
    flexible_->from = wanted;
    // Nothing playable on the way: the rail's closest point, and the search runs again.
    Vector3 found = flexible_->GetValidPosition(wanted);
    // The rail is a cube of size 1 centred at z = 100, so its face nearest to the wanted position
    // is at 99.5.
    EXPECT_NEAR(found.z, 99.5f, 1e-3f);
    EXPECT_FALSE(flexible_->noOutPositionFound);

    // Centred at z = 60 and 20 long, the rough begins at z = 50, which is where the walk from z =
    // 0 first meets it.
    Surface("rough1", Vector3(0.0f, -0.5f, 60.0f), Vector3(40.0f, 1.0f, 20.0f),
            Scenes::CourseLayers::kSurface);
    found = flexible_->GetValidPosition(wanted);
    ASSERT_TRUE(flexible_->noOutPositionFound);
    EXPECT_NEAR(found.y, 10.2f, 1e-3f);
    EXPECT_GE(found.z, 50.0f);
    // The upper bound allows one sample of the walk past the edge: 0.005 of the 99.5 m way is
    // 0.4975 m. correctionFactor and a rounding margin are added to it.
    EXPECT_LE(found.z, 50.0f + 0.005f * 99.5f + flexible_->correctionFactor + 1e-3f)
        << "the first sample over the rough, stepped a little toward the rail";
    // Once noOutPositionFound is set the argument no longer matters: a wanted position far behind
    // gives back exactly the same vector.
    EXPECT_EQ(flexible_->GetValidPosition(Vector3(0.0f, 0.0f, -500.0f)), found)
        << "kept for the rest of the shot";
    EXPECT_TRUE(log().Contains("No out position"));
}

// The descent link fires once the ball has come down below a share of its apex height; the
// random extra share is drawn once per shot from the world's seeded generator.
TEST_F(CameraFlexibleTest, TheDescentLinkFiresBelowItsShareOfTheApex) {
    // With the terrain's top at y = 0, the ball's y is also its height above the ground.
    Surface("terrain", Vector3(0.0f, -1.0f, 0.0f), Vector3(400.0f, 2.0f, 400.0f),
            Scenes::CourseLayers::kTerrain);
    Load({{"Flight", R"({"heightProportionToChange": 0.5, "heightProportionAddVaraibility": 0.2,
                        "onDescendProportion": "Landing"})"},
          {"Landing", "{}"}},
         "Flight");
    // A fixed seed makes the drawn extra share the same in each run.
    world().random().InitState(7);
    if (ball().RigidBody() == nullptr) {
        ball().gameObject().AddComponent<engine::Rigidbody>();
    }
    engine::Rigidbody* body = ball().RigidBody();
    ASSERT_NE(body, nullptr);
    // The body has to be dynamic to carry the velocity that marks the ball as descending. Gravity
    // is off, and the test calls only the machine's Update, so the positions and the speed stay as
    // set.
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    flexible_->timePassed = 1.0f;
    body->SetVelocity(Vector3(0.0f, -1.0f, 10.0f));
    BallAt(Vector3(0.0f, 40.0f, 0.0f));
    sm_->Update();
    EXPECT_EQ(sm_->maxHeight, 40.0f) << "the first descending frame is the apex";
    ASSERT_TRUE(sm_->randomProportionGiven);
    // The extra share is between 0 and 0.2, so the link's height lies between 20 and 28 m for an
    // apex of 40. With a draw of 0.1, say, it is 24 m: the ball at 24.5 stays in Flight and at
    // 23.5 changes to Landing.
    const float share = 0.5f + sm_->randPropVar;
    EXPECT_GE(sm_->randPropVar, 0.0f);
    EXPECT_LE(sm_->randPropVar, 0.2f);
    BallAt(Vector3(0.0f, 40.0f * share + 0.5f, 10.0f));
    sm_->Update();
    EXPECT_EQ(Current(), "Flight");
    BallAt(Vector3(0.0f, 40.0f * share - 0.5f, 20.0f));
    sm_->Update();
    EXPECT_EQ(Current(), "Landing");
}

}  // namespace
