#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "account/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/BallTarget.h"
#include "shot/BallTrail.h"
#include "shot/Club.h"
#include "shot/ClubType.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Tee.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what,
                float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Where the rig stands the player, where the ball may be set, and the tee, in a game scene with
// a hole 10 m ahead of the ball along +z.
class RigPlacementTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& hole = Create("Hole");
        hole.transform().SetPosition(kHole);
        gm().hole = &hole;
        gm().mainMenu = false;
        rig().ballDistance = 0.5f;
    }

    engine::SceneObject& Surface(const std::string& tag, const Vector3& at,
                                 const Vector3& size = Vector3(4, 0.2f, 4), int layer = 0) {
        engine::SceneObject& surface = Create("Surface_" + tag);
        surface.SetTag(tag);
        surface.SetLayer(layer);
        surface.transform().SetPosition(at);
        surface.AddComponent<engine::BoxCollider>().SetSize(size);
        return surface;
    }

    void OtherPlayersTurn() { turns().GetTurnData().nCurrentPlayer = 1; }

    // A competition round whose serve zone of 1 m radius lies at the origin on first cut, and the
    // club in the rig's hand with its aim target (`AimPoint`, held where each case puts it); a
    // frame has detached the marker.
    BallTarget& ServeAndAim() {
        EXPECT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
        serveZone().Show();
        serveZone().serveMode = ServeMode::SetTheBall;
        serveZone().transform().SetPosition(Vector3::zero());
        serveZone().transform().SetLocalScale(Vector3(2, 1, 2));  // radius 1 m
        Surface("rough1", Vector3(0, -0.1f, 0), Vector3(30, 0.2f, 30), BallState::kSurfaceTagLayer);
        Surface("terrain", Vector3(0, -0.1f, 0), Vector3(60, 0.2f, 60), BallState::kTerrainLayer);
        Club* club = gm().clubSelector->GetSelectedClub();
        EXPECT_NE(club, nullptr);
        EXPECT_TRUE(club != nullptr && club->ballTarget);
        aimPoint_ = club->ballTarget.get();
        auto* aim = club->GetComponent<BallTarget>();
        EXPECT_NE(aim, nullptr);
        Step(1);
        return *aim;
    }
    engine::Transform& AimPoint() { return *aimPoint_; }

    static constexpr Vector3 kHole{0.0f, 0.0f, 10.0f};

private:
    engine::Transform* aimPoint_ = nullptr;
};

TEST_F(RigPlacementTest, TheAddressPoseFacesAcrossTheLineWithTheHoleOnTheSwingingSide) {
    struct Case {
        const char* name;
        bool leftHanded;
        bool bot;
        bool applyBallDistance;
        Vector3 facing;
        Vector3 position;
    };
    const std::vector<Case> cases{
        {"right-handed", false, false, true, Vector3(1, 0, 0), Vector3(-0.5f, 0, 0)},
        {"left-handed", true, false, true, Vector3(-1, 0, 0), Vector3(0.5f, 0, 0)},
        {"a computer opponent ignores the hand", true, true, true, Vector3(1, 0, 0),
         Vector3(-0.5f, 0, 0)},
        {"without the ball distance", false, false, false, Vector3(1, 0, 0), Vector3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        player().LeftHanded = c.leftHanded;
        rig().isBot = c.bot;
        Vector3 position;
        Quaternion rotation;
        rig().GetPositionByBallVector(Vector3::zero(), position, rotation, c.applyBallDistance,
                                      false);
        ExpectNear(rotation * Vector3::forward(), c.facing, c.name);
        ExpectNear(position, c.position, c.name);
        ExpectNear(rig().validBallPosition, Vector3::zero(), c.name);
    }
}

TEST_F(RigPlacementTest, TheBallDistanceAtTheHitComesFromTheClubAndTheStance) {
    struct Case {
        const char* name;
        ClubType club;
        float headToBall;
        bool localTurn;
        float expected;
    };
    const std::vector<Case> cases{
        {"the putter", ClubType::Putt, 1.2f, true, 0.22f},
        {"far away, capped", ClubType::Iron, 1.2f, true, 0.85f},
        {"close", ClubType::Iron, 0.6f, true, 0.6f},
        {"another player's hit", ClubType::Putt, 0.3f, false, 0.5f},
    };
    for (const Case& c : cases) {
        rig().ballDistance = 0.5f;
        turns().GetTurnData().nCurrentPlayer = c.localTurn ? 0 : 1;
        gm().clubType = c.club;
        ball().transform().SetPosition(Vector3(5, 0, 5));
        rig().transform().SetPosition(Vector3(5 - c.headToBall, 0, 5));
        rig().SetBallInitial();
        EXPECT_NEAR(rig().ballDistance, c.expected, 1e-4f) << c.name;
    }
}

TEST_F(RigPlacementTest, TheStanceOfTheLastHitIsCarriedToTheBallAndTurnedWithTheHoleBearing) {
    // The hit: the ball 40 m short of the hole, the player at an odd stance beside it.
    const Vector3 hitBall(0, 0, -30);
    ball().transform().SetPosition(hitBall);
    ball().data.hitPosition = hitBall;
    ball().data.hitPositionIsValid = true;
    const Vector3 stance(-0.7f, 0.1f, -30.2f);
    const Quaternion facing = Quaternion::Euler(0, 80, 0);
    rig().transform().SetPositionAndRotation(stance, facing);
    gm().clubType = ClubType::Iron;
    rig().SetBallInitial();

    struct Case {
        const char* name;
        float bearing;  // degrees the hole's bearing from the ball turns
    };
    for (const Case& c : {Case{"same bearing", 0.0f}, Case{"bearing turned 30 degrees", 30.0f}}) {
        // The ball now lies 20 m from the hole, on a bearing turned by `bearing`.
        const Vector3 fromHole = Quaternion::Euler(0, c.bearing, 0) * Vector3(0, 0, -20);
        const Vector3 now = kHole + fromHole;
        ball().transform().SetPosition(now);
        rig().transform().SetPositionAndRotation(Vector3(50, 0, 50), Quaternion::identity());
        rig().SetPositionByBallStart(ball());

        const Quaternion turn = Quaternion::Euler(0, c.bearing, 0);
        const Vector3 expected = now + turn * (stance - hitBall);
        ExpectNear(rig().transform().position(), Vector3(expected.x, stance.y, expected.z), c.name);
        ExpectNear(rig().transform().forward(), turn * (facing * Vector3::forward()), c.name);
    }
}

TEST_F(RigPlacementTest, TheReadyPoseIsChosenByTheFirstRuleThatMatches) {
    serveZone().transform().SetPosition(Vector3(0, 0, -5));
    const Vector3 rest(0, 0, 4);
    const Vector3 zoneAddress(-0.5f, 0, -5);
    const Vector3 ballAddress(-0.5f, 0, 4);
    struct Case {
        const char* name;
        bool bot;
        bool waiting;
        bool hitValid;
        ScoreType mode;
        bool firstTurn;
        Vector3 expected;
    };
    // The last hit was 2 m to the left of the rest point, the player 1 m behind it, facing +x.
    const Vector3 stanceAfter = rest + Vector3(-2, 0, -1) - Vector3(-2, 0, 0);
    const std::vector<Case> cases{
        {"a computer opponent goes to the ball", true, true, true, ScoreType::Classic, true,
         ballAddress},
        {"a waiting ball: the serve zone, even on a later turn", false, true, true,
         ScoreType::Classic, false, zoneAddress},
        {"no valid hit position: at the ball", false, false, false, ScoreType::Classic, false,
         ballAddress},
        {"course play's first turn: the serve zone", false, false, true, ScoreType::Classic, true,
         zoneAddress},
        {"else the stance of the last hit", false, false, true, ScoreType::Minigolf, true,
         stanceAfter},
    };
    for (const Case& c : cases) {
        // Each ready pose leaves the zone beside the ball: it starts from its own spot again.
        serveZone().transform().SetPosition(Vector3(0, 0, -5));
        gm().scoreType = c.mode;
        turns().GetTurnData().firstTurn = c.firstTurn;
        rig().isBot = c.bot;
        // The stance at the last hit, the ball on the line to the hole.
        ball().transform().SetPosition(Vector3(-2, 0, 4));
        ball().data.hitPosition = Vector3(-2, 0, 4);
        ball().data.hitPositionIsValid = true;
        rig().transform().SetPositionAndRotation(Vector3(-2, 0, 3), Quaternion::identity());
        rig().SetBallInitial();
        rig().ballDistance = 0.5f;
        ball().data.hitPositionIsValid = c.hitValid;
        ball().transform().SetPosition(rest);
        ball().data.state = c.waiting ? BallStateBase::State::Wait : BallStateBase::State::Stop;
        rig().SetReadyPosition(false, nullptr, true);
        const Vector3 p = rig().transform().position();
        if (c.expected.x == stanceAfter.x && c.expected.z == stanceAfter.z) {
            // The bearing changed: only the distance to the ball is kept.
            EXPECT_NEAR((p - rest).magnitude(), 1.0f, 1e-3f) << c.name;
        } else {
            ExpectNear(p, c.expected, c.name);
        }
    }
}

TEST_F(RigPlacementTest, TheServeZoneAcceptsTargetsByModeLieAndRadius) {
    serveZone().transform().SetPosition(Vector3::zero());
    serveZone().transform().SetLocalScale(Vector3(2, 1, 2));  // radius 1 m
    // Tagged surfaces on the surface-tag layer, the terrain below.
    Surface("rough1", Vector3(0, -0.1f, 0), Vector3(10, 0.2f, 10), BallState::kSurfaceTagLayer);
    Surface("terrain", Vector3(0, -0.1f, 0), Vector3(60, 0.2f, 60), BallState::kTerrainLayer);
    Surface("bunker", Vector3(0, -0.1f, 15), Vector3(4, 0.2f, 4), BallState::kSurfaceTagLayer);
    Surface("water", Vector3(20, -0.1f, 0), Vector3(4, 0.4f, 4), BallState::kWaterLayer);
    struct Case {
        const char* name;
        GameMode gameMode;
        ServeMode serve;
        bool ballInBunker;
        Vector3 target;
        bool expected;
    };
    const std::vector<Case> cases{
        {"practice: any tag, anywhere", GameMode::Practice, ServeMode::SetTheBall, false,
         Vector3(0, 0.5f, 15), true},
        {"practice: not on water", GameMode::Practice, ServeMode::SetTheBall, false,
         Vector3(20, 0.5f, 0), false},
        {"practice: not on untagged ground", GameMode::Practice, ServeMode::SetTheBall, false,
         Vector3(-15, 0.5f, -15), false},
        {"inside the radius", GameMode::Competition, ServeMode::SetTheBall, false,
         Vector3(0.99f, 0.5f, 0), true},
        {"outside the radius", GameMode::Competition, ServeMode::SetTheBall, false,
         Vector3(1.01f, 0.5f, 0), false},
        {"the opponent's turn", GameMode::Competition, ServeMode::OpponentTurn, false,
         Vector3(0.2f, 0.5f, 0), false},
        {"from a bunker only on sand", GameMode::Competition, ServeMode::DropTheBall, true,
         Vector3(0.2f, 0.5f, 0), false},
    };
    gm().scoreType = ScoreType::Classic;
    for (const Case& c : cases) {
        gm().gameMode = c.gameMode;
        serveZone().serveMode = c.serve;
        ball().data.atBunker = c.ballInBunker;
        EXPECT_EQ(serveZone().CanServe(c.target), c.expected) << c.name;
    }
}

TEST_F(RigPlacementTest, TheModesSetTheZonesModeAndHidingDropsOnlyTheDropMode) {
    gm().scoreType = ScoreType::Classic;
    gm().gameMode = GameMode::Competition;
    serveZone().SetMode(ServeMode::DropTheBall);
    EXPECT_EQ(serveZone().serveMode, ServeMode::DropTheBall);
    EXPECT_TRUE(serveZone().IsDropTheBall());
    serveZone().Hide();
    EXPECT_EQ(serveZone().serveMode, ServeMode::SetTheBall);
    EXPECT_FALSE(serveZone().IsVisible());
    serveZone().SetMode(ServeMode::SelectAClub);
    EXPECT_TRUE(serveZone().IsVisible());
    serveZone().Hide();
    EXPECT_EQ(serveZone().serveMode, ServeMode::SelectAClub);
    serveZone().SetMode(ServeMode::OpponentTurn);
    EXPECT_EQ(serveZone().serveMode, ServeMode::OpponentTurn);
}

TEST_F(RigPlacementTest, AfterALocalHitTheZoneKeepsItsOffsetFromTheBallTurnedWithTheStance) {
    // The zone settles on the terrain below where it is put.
    Surface("terrain", Vector3(0, -0.1f, 0), Vector3(60, 0.2f, 60), BallState::kTerrainLayer);
    ball().data.hitPosition = Vector3(0, 0, 0);
    serveZone().transform().SetPosition(Vector3(0.5f, 0, 0.2f));
    rig().transform().SetRotation(Quaternion::identity());
    serveZone().SaveHitPosition();
    ball().transform().SetPosition(Vector3(10, 0, 10));
    rig().transform().SetRotation(Quaternion::Euler(0, 90, 0));
    serveZone().SetBallPosition();
    ExpectNear(serveZone().transform().position(), Vector3(10.2f, 0, 9.5f), "turned 90 degrees");
    EXPECT_FALSE(serveZone().posAtBallLocalSpaceValid);

    // Another player's hit: the zone comes back centred on the ball.
    OtherPlayersTurn();
    serveZone().SaveHitPosition();
    EXPECT_FALSE(serveZone().posAtBallLocalSpaceValid);
    ball().transform().SetPosition(Vector3(-4, 0, 3));
    serveZone().SetBallPosition();
    ExpectNear(serveZone().transform().position(), Vector3(-4, 0, 3), "centred");
}

TEST_F(RigPlacementTest, TheTeeStandsByModeClubAndGround) {
    Tee& tee = *ballSetter().tee;
    ball().transform().SetPosition(Vector3(50, 0, 50));
    ballSetter().transform().SetPosition(Vector3(0, 1, 0));
    const Vector3 spot(0.3f, 0, 0.1f);
    struct Case {
        const char* name;
        ScoreType mode;
        ClubType club;
        bool teeGround;
        bool expected;
    };
    const std::vector<Case> cases{
        {"a wood outside course play", ScoreType::Distance, ClubType::Wood, false, true},
        {"an iron outside course play", ScoreType::Distance, ClubType::Iron, true, false},
        {"the putter in course play", ScoreType::Classic, ClubType::Putt, true, false},
        {"a wood in course play over the tee", ScoreType::Classic, ClubType::Wood, true, true},
        {"a wood in course play elsewhere", ScoreType::Classic, ClubType::Wood, false, false},
    };
    // On the course surfaces' layer, where the setter looks for the tee below it.
    engine::SceneObject& ground =
        Surface("tee", Vector3(0, -0.1f, 0), Vector3(2, 0.2f, 2), BallState::kSurfaceTagLayer);
    for (const Case& c : cases) {
        ground.SetTag(c.teeGround ? "tee" : "rough1");
        gm().scoreType = c.mode;
        gm().clubType = c.club;
        ballSetter().CheckTee(spot);
        EXPECT_EQ(tee.IsSet(), c.expected) << c.name;
        if (c.expected) {
            ExpectNear(tee.transform().position(), spot, c.name);
        }
    }
}

// A lost ball comes back to the nearest point of the course's return points, without the trail
// of the flight that lost it; a course without return points leaves it where it lies.
TEST_F(RigPlacementTest, ALostBallReturnsToTheNearestReturnPointWithItsTrailCleared) {
    // The played ball's own trail.
    auto* trailOfBall = ball().GetComponent<BallTrail>();
    ASSERT_NE(trailOfBall, nullptr);
    BallTrail& trail = *trailOfBall;
    ASSERT_TRUE(trail.normalTrail);
    engine::TrailRenderer& renderer = *trail.normalTrail;
    engine::SceneObject& trailObject = renderer.gameObject();
    const Vector3 lost(30, 0, 0);
    golftest::LayBallAt(ball(), lost);
    ballSetter().SetToValidPosition();
    ExpectNear(ball().transform().position(), lost, "no return point: the ball stays");

    Surface("returnPoint", Vector3(20, 0, 0), Vector3(2, 2, 2));
    Surface("returnPoint", Vector3(0, 0, 50), Vector3(2, 2, 2));
    trailObject.SetActive(true);
    golftest::LayBallAt(ball(), lost);
    Step(1);
    golftest::LayBallAt(ball(), lost);
    ASSERT_GT(renderer.positionCount(), 0);
    ballSetter().SetToValidPosition();
    ExpectNear(ball().transform().position(), Vector3(21, 0, 0),
               "the nearest point of the nearest");
    EXPECT_EQ(renderer.positionCount(), 0);
    EXPECT_FALSE(trail.IsNormalTrailActive());
}

// The setter stays at the tee. The ball dropped after a penalty is set where the lost ball came
// back to, even once the wait has taken the zone out of its drop mode and however often it
// waits again; a ball played again after a stroke goes where that stroke was played from; a new
// hole starts at the setter. Every such ball went to the setter: the hole again from the tee.
TEST_F(RigPlacementTest, ABallPlayedAgainIsSetWhereItCameBackToOrWhereItWasStruck) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    Surface("terrain", Vector3(0, -0.1f, 0), Vector3(80, 0.2f, 80), BallState::kTerrainLayer);
    Surface("rough1", Vector3(0, -0.1f, 0), Vector3(80, 0.2f, 80), BallState::kSurfaceTagLayer);
    Surface("returnPoint", Vector3(20, 0, 0), Vector3(2, 2, 2));
    const Vector3 above(0, BallSetter::kHeightAboveTarget, 0);
    // The round puts the ball to wait; the player pulls with the club aimed at the serve zone.
    // Each time the zone is first moved away, to show that the wait brings it (and the rig) back.
    const auto waitAndSet = [&](const char* what) {
        SCOPED_TRACE(what);
        serveZone().transform().SetPosition(Vector3(-7, 0, -7));
        gm().gameLogic->OnWaitBall();
        golftest::SetTheBallAtServeZone(*this);
        ASSERT_FALSE(ball().IsWait());
        Vector3 toBall = ball().transform().position() - rig().transform().position();
        toBall.y = 0.0f;
        EXPECT_LT(toBall.magnitude(), 2.0f) << "the player stands at his ball";
    };

    ball().transform().SetPosition(Vector3(30, 0, 0));
    ballSetter().SetToValidPosition();
    const Vector3 back(21, 0, 0);
    waitAndSet("dropped");
    ExpectNear(ball().transform().position(), back + above, "dropped where the ball came back to",
               0.05f);
    waitAndSet("dropped again");
    ExpectNear(ball().transform().position(), back + above, "set there again", 0.05f);

    // A stroke from there leaves the scene: the ball played again goes where it was struck.
    const Vector3 struck(5, 0, 3);
    ball().transform().SetPosition(struck);
    gm().gameLogic->OnClubHit();
    ball().transform().SetPosition(Vector3(0, 0, 900));
    ball().data.outOfScene = true;
    waitAndSet("played again");
    ExpectNear(ball().transform().position(), struck + above, "played again where struck", 0.05f);

    // A ball at rest taken up to be set again stays where the player stands.
    ball().data.outOfScene = false;
    serveZone().transform().SetPosition(Vector3(9, 0, 9));
    gm().gameLogic->OnWaitBall();
    ExpectNear(serveZone().transform().position(), Vector3(9, 0, 9), "a ball taken up", 0.05f);

    // A new hole starts where the zone was put for it.
    ballSetter().Initialize();
    ball().data.outOfScene = true;
    serveZone().transform().SetPosition(Vector3(-3, 0, 2));
    gm().gameLogic->OnWaitBall();
    golftest::SetTheBallAtServeZone(*this);
    ASSERT_FALSE(ball().IsWait());
    ExpectNear(ball().transform().position(), Vector3(-3, 0, 2) + above, "set at the tee", 0.05f);
}

// The club's aim marker lies on the ground under its ball target while the ball waits, shows
// only where the ball may be served, and goes once the ball is set.
TEST_F(RigPlacementTest, TheAimMarkerShowsWhereTheBallMayBeServedUntilTheBallIsSet) {
    BallTarget& aim = ServeAndAim();
    engine::Transform& point = AimPoint();
    ASSERT_EQ(aim.GetTarget()->parent(), nullptr) << "the marker is detached from the club";
    engine::SceneObject& marker = aim.GetTarget()->gameObject();

    struct Case {
        const char* name;
        Vector3 club;
        bool showTarget;
        bool waiting;
        bool shown;
    };
    const std::vector<Case> cases{
        {"over the zone", Vector3(0.5f, 1.0f, 0.2f), true, true, true},
        {"outside the zone", Vector3(3.0f, 1.0f, 0.0f), true, true, false},
        {"the target not asked for", Vector3(0.5f, 1.0f, 0.2f), false, true, false},
        {"the ball in play", Vector3(0.5f, 1.0f, 0.2f), true, false, false},
        {"no ground within reach", Vector3(0.5f, 30.0f, 0.2f), true, true, false},
    };
    for (const Case& c : cases) {
        point.SetPosition(c.club);
        ballSetter().showTarget = c.showTarget;
        if (c.waiting) {
            ball().SetStateWait();
        } else {
            ball().SetStateStop(false);
        }
        Step(1);
        EXPECT_EQ(marker.activeSelf(), c.shown) << c.name;
        if (c.shown) {
            ExpectNear(marker.transform().position(), Vector3(0.5f, 0.02f, 0.2f), c.name);
        }
    }

    // Setting the ball takes the marker away until the next ball waits.
    point.SetPosition(Vector3(0.5f, 1.0f, 0.2f));
    ballSetter().showTarget = true;
    ball().SetStateWait();
    Step(1);
    ASSERT_TRUE(marker.activeSelf());
    ballSetter().SetTheBall(false);
    EXPECT_FALSE(ball().IsWait());
    EXPECT_FALSE(marker.activeSelf()) << "the marker is hidden once the ball is set";
    EXPECT_FALSE(ballSetter().showTarget);
}

// The ball goes just above the marker under the club, wherever the setter stands (the scene's
// origin, a generated hole's tee: setting it there sent a ball lifted far down the fairway back
// to the tee); with no marker shown there is nowhere to set it and the ball keeps waiting.
TEST_F(RigPlacementTest, TheBallIsSetJustAboveTheShownMarkerAndNowhereWithoutIt) {
    BallTarget& aim = ServeAndAim();
    ballSetter().transform().SetPosition(Vector3(0.0f, 0.0f, -50.0f));
    engine::SceneObject& hitMark = Create("HitMark");
    ballSetter().hitMark = &hitMark;
    struct Case {
        const char* name;
        Vector3 club;
        bool withMarker;
        bool hitMarkEnabled;
        bool set;
    };
    const std::vector<Case> cases{
        {"over the zone", Vector3(0.5f, 1.0f, 0.2f), true, false, true},
        {"over the zone, with the hit mark", Vector3(-0.4f, 1.0f, 0.3f), true, true, true},
        {"outside the zone: no marker shown", Vector3(3.0f, 1.0f, 0.0f), true, false, false},
        {"a club without a marker", Vector3(0.5f, 1.0f, 0.2f), false, false, false},
    };
    const engine::Ref<engine::SceneObject> marker = aim.targetSprite;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aim.targetSprite = c.withMarker ? marker : engine::Ref<engine::SceneObject>();
        AimPoint().SetPosition(c.club);
        ballSetter().hitMarkEnabled = c.hitMarkEnabled;
        hitMark.transform().SetPosition(Vector3(9.0f, 9.0f, 9.0f));
        ballSetter().showTarget = true;
        ball().SetStateWait();
        ball().transform().SetPosition(Vector3(0.0f, 0.0f, 40.0f));
        Step(1);
        ballSetter().SetTheBall(false);
        EXPECT_EQ(ball().IsPlaced(), c.set);
        const Vector3 onGround(c.club.x, 0.02f, c.club.z);
        if (!c.set) {
            EXPECT_TRUE(ball().IsWait()) << "still waiting to be set";
            ExpectNear(ball().transform().position(), Vector3(0.0f, 0.0f, 40.0f), "not moved");
            continue;
        }
        ExpectNear(ball().transform().position(),
                   onGround + Vector3(0.0f, BallSetter::kHeightAboveTarget, 0.0f),
                   "0.2 m above the marker");
        EXPECT_FALSE(marker->activeSelf()) << "the marker is hidden";
        ExpectNear(hitMark.transform().position(),
                   c.hitMarkEnabled ? onGround : Vector3(9.0f, 9.0f, 9.0f),
                   "the hit mark is put at the marker only when enabled");
    }
}

}  // namespace
