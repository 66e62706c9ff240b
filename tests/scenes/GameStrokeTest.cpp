#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "competition/RecordsDB.h"
#include "competition/RecordsData.h"
#include "core/UnitSystem.h"
#include "course/CourseDB.h"
#include "displays/PlayPanel.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "scenes/CourseLayers.h"
#include "shot/BallMeasures.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/LaunchMath.h"
#include "shot/PlayerSetter.h"
#include "shot/ShotDetails.h"
#include "tests/support/GameProgram.h"
#include "tools/ShotRange.h"

namespace {

using namespace Tarsel;
std::vector<int> Strokes(GolfManager& gm);
using engine::Vector3;

constexpr float kDriverMph = 113.0f;
constexpr float kDriverAttack = -1.3f;

// Strokes of the game itself: the program's own scenes, the course's hole records from the
// stand-in services, the rig's club swung through the ball and the round hearing the stop.
class GameStroke : public golftest::GameProgram {
protected:
    // A course-play practice game of the first `holes` holes of the course, with the records the
    // course service gives.
    std::shared_ptr<GameInfo> CourseGame(const std::string& course, int holes,
                                         GameMode mode = GameMode::Practice) {
        auto game = std::make_shared<GameInfo>();
        game->scoreType = ScoreType::Classic;
        game->gameMode = mode;
        game->courseId = course;
        game->scene = "ForestClassic";
        game->holeSet = HoleSet::All;
        std::optional<bool> ok;
        CourseDB::GetHolesInfo(
            game, [&] { ok = true; }, [&] { ok = false; });
        EXPECT_TRUE(RunUntil([&] { return ok.has_value(); }, 2000, kFrame));
        EXPECT_TRUE(ok.value_or(false));
        game->holesInfo.resize(static_cast<std::size_t>(holes));
        game->numHoles = holes;
        return game;
    }

    struct Stroke {
        int strikes = 0;
        bool landed = false;
        float carry = 0.0f;
        Vector3 landing;
        std::string landingTag;
        bool reported = false;
        TurfZone lie = TurfZone::OutOfBounds;
        Vector3 rest;
    };

    // The player sets the ball (or walks to it) with the trigger and swings the club in hand
    // through it at the delivery; then frames until the round has heard the stop, with
    // `eachFrame` looking on after every frame of the swing and the flight.
    Stroke SwingThrough(float mph = kDriverMph, float attack = kDriverAttack,
                        const std::function<void()>& eachFrame = {}) {
        Stroke stroke;
        // The view uncovers and the hand takes the club.
        EXPECT_TRUE(RunUntil([&] { return gm().controller->gameObject().activeInHierarchy(); },
                             static_cast<int>(10.0f / kFrame), kFrame));
        PullTrigger(0.1);
        Step(20, kFrame);
        // The rig takes the player to the ball, behind a fade; the club is in hand again after.
        EXPECT_TRUE(RunUntil(
            [&] {
                const Vector3 player = gm().playerSetter->transform().position();
                return ball().IsStopped() && gm().controller->gameObject().activeInHierarchy() &&
                       club().gameObject().activeInHierarchy() &&
                       LaunchMath::Flat(player - ball().transform().position()).magnitude() < 2.0f;
            },
            static_cast<int>(10.0f / kFrame), kFrame));
        // The club re-arms a second after the rig has moved the player.
        SwingAt(1.2, mph, attack);
        const Vector3 start = ball().transform().position();
        const int stopsBefore = stops();
        bool wasHit = false;
        bool airborne = false;
        const bool done = RunUntil(
            [&] {
                if (eachFrame) {
                    eachFrame();
                }
                if (ball().IsHit() && !wasHit) {
                    ++stroke.strikes;
                }
                wasHit = ball().IsHit();
                const Vector3 p = ball().transform().position();
                if (!airborne && p.y > start.y + 0.05f) {
                    airborne = true;
                }
                if (airborne && !stroke.landed && ball().IsTouchingGround()) {
                    stroke.landed = true;
                    stroke.landing = p;
                    stroke.carry = LaunchMath::Flat(p - start).magnitude();
                    engine::RaycastHit hit;
                    if (engine::Physics::Raycast(p + Vector3(0.0f, 2.0f, 0.0f), Vector3::down(),
                                                 hit, 5.0f, 1 << Scenes::CourseLayers::kSurface)) {
                        stroke.landingTag = hit.collider->gameObject().tag();
                    }
                }
                return stops() > stopsBefore;
            },
            static_cast<int>(90.0f / kFrame), kFrame);
        stroke.reported = done;
        stroke.lie = ball().GetTurfZone();
        stroke.rest = ball().transform().position();
        return stroke;
    }

    static float ToolCarry() {
        Tools::ShotToolOptions options;
        options.club = ClubId::Drive;
        options.clubSpeedMph = kDriverMph;
        options.attackDeg = kDriverAttack;
        return Tools::ShotRange::Play(options).carry;
    }
};

TEST_F(GameStroke, ADriveOnTheFirstHoleOfForestFliesAsTheShotToolsAndItsStopIsReportedWithItsLie) {
    const float expected = ToolCarry();
    ASSERT_GT(expected, 200.0f);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2)));
    EXPECT_EQ(GolfLoader::instance()->CurrentScene(), "ForestClassic1");

    const Stroke stroke = SwingThrough();
    EXPECT_EQ(stroke.strikes, 1);
    ASSERT_TRUE(stroke.landed);
    EXPECT_NEAR(stroke.carry, expected, expected * 0.05f);
    const std::set<std::string> surfaces{"tee", "rough1", "rough2", "rough3", "green", "bunker"};
    EXPECT_TRUE(surfaces.count(stroke.landingTag)) << "landed on '" << stroke.landingTag << "'";
    ASSERT_TRUE(stroke.reported);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_NE(stroke.lie, TurfZone::OutOfBounds);
    EXPECT_GT(stroke.rest.z, expected * 0.9f);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    std::printf("carry %.1f m (shot tool %.1f m), landed on %s, rests at %.1f m with lie %s\n",
                stroke.carry, expected, stroke.landingTag.c_str(), stroke.rest.z,
                engine::EnumName(stroke.lie).c_str());
}

// The launch monitor fills in the order the stroke gives its numbers: the club's and the ball's
// speed at the hit, the apex in flight, carry, landing angle and curve at the first landing and
// the total at the stop; the ball's prediction at the hit named where it would come down.
TEST_F(GameStroke, ADriveFillsTheLaunchMonitorInTheOrderOfTheStroke) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2)));
    ShotDetails* monitor = gm().playPanel->shotDetails.get();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(monitor->gameObject().activeSelf()) << "course play shows the monitor";
    using Box = ShotDetails::Box;
    std::map<Box, int> firstShown;
    int frame = 0;
    const Stroke stroke = SwingThrough(kDriverMph, kDriverAttack, [&] {
        ++frame;
        for (const Box box : {Box::ClubSpeed, Box::LaunchAngle, Box::SpinRate, Box::BallSpeed,
                              Box::Apex, Box::Carry, Box::LandingAngle, Box::Curve, Box::Total}) {
            if (monitor->IsShown(box) && !firstShown.count(box)) {
                firstShown[box] = frame;
            }
        }
    });
    ASSERT_TRUE(stroke.reported);
    ASSERT_EQ(firstShown.size(), 9u) << "every number of the stroke was shown";
    const int hit = firstShown[Box::BallSpeed];
    EXPECT_EQ(firstShown[Box::ClubSpeed], hit);
    EXPECT_EQ(firstShown[Box::LaunchAngle], hit);
    EXPECT_EQ(firstShown[Box::SpinRate], hit);
    EXPECT_GT(firstShown[Box::Apex], hit);
    EXPECT_GT(firstShown[Box::Carry], firstShown[Box::Apex]);
    EXPECT_EQ(firstShown[Box::LandingAngle], firstShown[Box::Carry]);
    EXPECT_EQ(firstShown[Box::Curve], firstShown[Box::Carry]);
    EXPECT_GT(firstShown[Box::Total], firstShown[Box::Carry]);

    const BallMeasures* measures = ball().GetComponent<BallMeasures>();
    ASSERT_NE(measures, nullptr);
    EXPECT_NEAR(measures->carry, stroke.carry, 2.0f);
    EXPECT_GT(measures->apex, 15.0f);
    EXPECT_GT(measures->landingAngle, 20.0f);
    EXPECT_LT(measures->landingAngle, 60.0f);
    EXPECT_GT(measures->total, measures->carry);
    EXPECT_EQ(monitor->Shown(Box::Total),
              ShotDetails::Whole(UnitSystem::FromSystemDistanceUnits(measures->total)));
    // The prediction at the hit, to within a step of the flight and the ball's size.
    EXPECT_NEAR(LaunchMath::Flat(ball().GetPositionToFall() - stroke.landing).magnitude(), 0.0f,
                2.5f);
    std::printf("monitor: ball %s, apex %s, carry %s, landing %s deg, curve %s, total %s\n",
                monitor->Shown(Box::BallSpeed).c_str(), monitor->Shown(Box::Apex).c_str(),
                monitor->Shown(Box::Carry).c_str(), monitor->Shown(Box::LandingAngle).c_str(),
                monitor->Shown(Box::Curve).c_str(), monitor->Shown(Box::Total).c_str());
}

// In the arcade model the same swing strikes through the arcade contact: the club is rewound to
// its pose at the ball, the hands' speed shapes the launch, and the ball flies and rolls to a
// rest that the round hears with its lie.
TEST_F(GameStroke, AnArcadeDriveOnTheFirstHoleOfForestStrikesThroughTheArcadeContactAndRests) {
    world().prefs().SetInt("PhysicsVersion3", 0);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2)));
    ASSERT_EQ(ball().GetPhysicsVersion(), 0);

    const Stroke stroke = SwingThrough();
    EXPECT_EQ(stroke.strikes, 1);
    EXPECT_EQ(club().hitCount(), 1);
    // An arcade strike has no club numbers for the launch monitor; its loft is the face's.
    EXPECT_EQ(club().lastLaunch.clubHeadSpeed, 0.0f);
    EXPECT_NEAR(club().lastLaunch.dynamicLoft, club().angle + club().forcedPitch, 1e-4f);
    // The hands were fast enough for the top of the response curve.
    EXPECT_GT(club().hitSpeed, 0.5f);
    ASSERT_TRUE(stroke.landed);
    EXPECT_GT(stroke.carry, 50.0f);
    ASSERT_TRUE(stroke.reported);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_NE(stroke.lie, TurfZone::OutOfBounds);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    std::printf("arcade carry %.1f m, landed on %s, rests at %.1f m with lie %s\n", stroke.carry,
                stroke.landingTag.c_str(), stroke.rest.z, engine::EnumName(stroke.lie).c_str());
}

// The score card's strokes of the local player.
std::vector<int> Strokes(GolfManager& gm) {
    auto* score = gm.GetScoreLogic<ScoreLogicGC>();
    if (score == nullptr || score->GetLocalPlayerScore() == nullptr) {
        return {};
    }
    const auto& perHole = score->GetLocalPlayerScore()->strokesPerHole;
    return std::vector<int>(perHole.begin(), perHole.end());
}

struct CoursePlay {
    const char* name;
    GameMode mode;
};

class TwoHoleGame : public GameStroke, public ::testing::WithParamInterface<CoursePlay> {};

// In practice the trigger sets a new ball where the player stands; in a competition it takes the
// player to the ball, where the club must not strike as the rig moves.
TEST_P(TwoHoleGame, SwungByAScriptReachesHoleTwoWithTheStrokesOnTheCard) {
    // The player's records are loaded at login by the records services, which the stand-in
    // services do not offer yet.
    RecordsDB::SetLocalRecords(RecordsData{});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2, GetParam().mode)));
    ASSERT_EQ(GolfLoader::instance()->CurrentScene(), "ForestClassic1");

    const Stroke drive = SwingThrough();
    ASSERT_TRUE(drive.reported);
    EXPECT_EQ(drive.strikes, 1);
    const Stroke second = SwingThrough(45.0f, -3.0f);
    ASSERT_TRUE(second.reported);
    EXPECT_EQ(second.strikes, 1);
    EXPECT_NE(second.rest, drive.rest);
    EXPECT_EQ(Strokes(gm()), (std::vector<int>{2, 0}));
    // The play panel's next-hole control, pressed while the controller points at the panel.
    engine::Transform& hand = gm().controller->transform();
    engine::SceneObject& panel = engine::SceneObject::Create("Panel");
    panel.SetLayer(Scenes::CourseLayers::kUI);
    panel.transform().SetPosition(hand.position() + hand.forward() * 0.5f);
    panel.transform().SetRotation(hand.rotation());
    panel.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f, 1.0f, 0.05f));
    const int turnsBefore = turns();
    gm().GoNextTarget();
    engine::Destroy(panel);
    ASSERT_TRUE(
        RunUntil([&] { return turns() > turnsBefore; }, static_cast<int>(20.0f / kFrame), kFrame));
    EXPECT_EQ(GolfLoader::instance()->CurrentScene(), "ForestClassic2");
    EXPECT_EQ(gm().GetScoreLogic()->GetCurrentHole(), 1);

    const Stroke onTwo = SwingThrough();
    ASSERT_TRUE(onTwo.reported);
    EXPECT_EQ(onTwo.strikes, 1);
    EXPECT_EQ(Strokes(gm()), (std::vector<int>{2, 1}));
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

INSTANTIATE_TEST_SUITE_P(CourseGames, TwoHoleGame,
                         ::testing::Values(CoursePlay{"practice", GameMode::Practice},
                                           CoursePlay{"competition", GameMode::Competition}),
                         [](const ::testing::TestParamInfo<CoursePlay>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
