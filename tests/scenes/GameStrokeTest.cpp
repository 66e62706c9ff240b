#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "account/PlayerDB.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/RecordsDB.h"
#include "competition/RecordsData.h"
#include "core/UnitSystem.h"
#include "course/ColliderHelper.h"
#include "course/CourseDB.h"
#include "displays/MenuPause.h"
#include "displays/PlayPanel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/Timeline.h"
#include "platform/MenuManager.h"
#include "platform/UserInfo.h"
#include "platform/VRButton.h"
#include "presentation/CameraDrone.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraManager.h"
#include "presentation/DroneCameraAudio.h"
#include "presentation/Music.h"
#include "presentation/SoundSM.h"
#include "round/EventManager.h"
#include "round/GameInfo.h"
#include "round/GameLogicGC.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "scenes/CourseLayers.h"
#include "shot/BallMeasures.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/BallTarget.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"
#include "shot/ControllerSelector.h"
#include "shot/LaunchMath.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/ShotDetails.h"
#include "tests/support/GameProgram.h"
#include "tests/support/Laser.h"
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
                        const std::function<void()>& eachFrame = {}, float path = 0.0f,
                        float face = 0.0f) {
        Stroke stroke;
        // The view uncovers and the hand takes the club.
        EXPECT_TRUE(RunUntil([&] { return gm().controller->gameObject().activeInHierarchy(); },
                             static_cast<int>(10.0f / kFrame), kFrame));
        PullTrigger(0.1);
        Step(20, kFrame);
        // A ball the pull took up (in practice) is set by the next one, on the club's marker.
        if (ball().IsWait()) {
            PullTrigger(0.1);
            Step(20, kFrame);
        }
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
        SwingAt(1.2, mph, attack, path, face);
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
    ShotDetails* monitor = gm().playPanel->shotDetails->GetComponent<ShotDetails>();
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

// The broadcast camera hears the hit after the ball has made its prediction: the spot it frames
// as the first bounce is where the drive comes down, not the tee or the last stroke's landing.
TEST_F(GameStroke, TheFlexibleCameraTakesTheDrivesPredictedLandingAtTheHit) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2)));
    engine::SceneObject* flexible = gm().cameraManager->GetCamera(CameraType::Flexible);
    ASSERT_NE(flexible, nullptr);
    const CameraFlexible* camera = flexible->GetComponent<CameraFlexible>();
    ASSERT_NE(camera, nullptr);
    std::optional<Vector3> bounceAtHit;
    std::optional<Vector3> predictedAtHit;
    const Vector3 tee = ball().transform().position();
    const Stroke stroke = SwingThrough(kDriverMph, kDriverAttack, [&] {
        if (ball().IsHit() && !bounceAtHit) {
            bounceAtHit = camera->bouncePosition;
            predictedAtHit = ball().GetPositionToFall();
        }
    });
    ASSERT_TRUE(stroke.landed);
    ASSERT_TRUE(bounceAtHit.has_value());
    EXPECT_GT(LaunchMath::Flat(*predictedAtHit - tee).magnitude(), 150.0f)
        << "the ball predicted a drive";
    EXPECT_NEAR((*bounceAtHit - *predictedAtHit).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(LaunchMath::Flat(*bounceAtHit - stroke.landing).magnitude(), 0.0f, 2.5f);
    EXPECT_NEAR(LaunchMath::Flat(camera->hitPosition - tee).magnitude(), 0.0f, 0.5f);
    EXPECT_GT(camera->DistanceTravelled(), 150.0f);
}

// Each drone flight over the hole takes the course's track off and loops the next drone tune,
// wrapping after the last; leaving the drone brings the track back.
TEST_F(GameStroke, EachDroneFlightPlaysTheNextDroneTuneOverTheSilencedTrack) {
    for (const char* tune : {"DroneTune1", "DroneTune2"}) {
        engine::AudioSystem::Get().RegisterClip(
            engine::AudioClip::Create(tune, 1, 1000, std::vector<float>(20000, 0.1f)));
    }
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2)));
    engine::AudioSource* track = Music::instance()->music();
    ASSERT_NE(track, nullptr);
    auto* drone = track->gameObject().GetComponentInChildren<DroneCameraAudio>(true);
    ASSERT_NE(drone, nullptr) << "the course's music object carries the drone's tunes";
    ASSERT_NE(drone->audioSource(), nullptr);
    EXPECT_FLOAT_EQ(drone->audioSource()->volume,
                    world().prefs().GetFloat("musicVolume", 7.0f) / 10.0f)
        << "the stored music volume";
    ASSERT_TRUE(gm().cameraManager->HasCamera(CameraType::Drone));
    track->Play();
    DroneCameraAudio::NextAudioClipIndex() = 0;
    for (const char* tune : {"DroneTune1", "DroneTune2", "DroneTune1"}) {
        gm().playPanel->EnableDrone(false);
        Step(3, kFrame);
        ASSERT_EQ(gm().cameraManager->GetSelectedCamera(), CameraType::Drone);
        EXPECT_FALSE(track->isPlaying()) << tune;
        EXPECT_TRUE(drone->audioSource()->isPlaying()) << tune;
        EXPECT_TRUE(drone->audioSource()->loop);
        ASSERT_NE(drone->audioSource()->clip, nullptr);
        EXPECT_EQ(drone->audioSource()->clip->name(), tune);
        gm().playPanel->DisableDrone();
        Step(3, kFrame);
        EXPECT_NE(gm().cameraManager->GetSelectedCamera(), CameraType::Drone);
        EXPECT_TRUE(track->isPlaying()) << tune;
        EXPECT_FALSE(drone->audioSource()->isPlaying()) << tune;
    }
}

// The drone over the first forest hole, from the play panel's buttons: it climbs above the tee,
// flies to the hole (over the lay-up spot of a long hole) and, hovering there, labels the green
// and the hole with their distances from the tee; the back button takes the labels away, and
// the flyover button plays the hole's own clip with no labels.
TEST_F(GameStroke, ThePanelsDroneButtonsFlyTheHoleWithItsLabelsAndPlayItsFlyover) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2)));
    engine::SceneObject* droneObject = gm().cameraManager->GetCamera(CameraType::Drone);
    ASSERT_NE(droneObject, nullptr);
    auto* drone = droneObject->GetComponent<CameraDrone>();
    ASSERT_NE(drone, nullptr);
    ASSERT_TRUE(drone->txtGreen && drone->txtHole);
    PlayPanel& panel = *gm().playPanel;
    auto press = [&](const engine::Ref<engine::SceneObject>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name();
        button->GetComponent<engine::Button>()->onClick.Invoke();
    };
    press(panel.buttonDrone);
    ASSERT_EQ(gm().cameraManager->GetSelectedCamera(), CameraType::Drone);
    const Vector3 tee = CameraDrone::StartPoint();
    EXPECT_LT(LaunchMath::Flat(droneObject->transform().position() - tee).magnitude(), 0.1f);
    const Vector3 hole = gm().hole->transform().position();
    bool overLayUp = !drone->midWaypoint;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (drone->midWaypoint && LaunchMath::Flat(droneObject->transform().position() -
                                                       drone->midWaypoint->position())
                                              .magnitude() < 1.0f) {
                overLayUp = true;
            }
            return LaunchMath::Flat(droneObject->transform().position() - hole).magnitude() < 0.5f;
        },
        static_cast<int>(45.0f / kFrame), kFrame));
    EXPECT_TRUE(overLayUp) << "a long hole's flight passes over its lay-up spot";
    EXPECT_NEAR(droneObject->transform().position().y, drone->_droneHeight, 0.1f);
    Step(static_cast<int>(1.0f / kFrame), kFrame);  // to the end of the last leg
    ASSERT_TRUE(drone->txtGreen->activeSelf());
    ASSERT_TRUE(drone->txtHole->activeSelf());
    const std::string holeText = drone->txtHole->GetComponent<engine::Text>()->text();
    EXPECT_EQ(holeText,
              "HOLE " + UnitSystem::FormatDistance(CameraDrone::DisplayDistance(tee, hole),
                                                   DistanceFormat::_0u));
    EXPECT_EQ(drone->txtGreen->GetComponent<engine::Text>()->text().rfind("GREEN ", 0), 0u);
    if (drone->midWaypoint) {
        EXPECT_TRUE(drone->spot->activeSelf());
        EXPECT_TRUE(drone->txtMidDistance->activeSelf());
    }

    press(panel.buttonDroneBack);
    Step(2, kFrame);
    EXPECT_NE(gm().cameraManager->GetSelectedCamera(), CameraType::Drone);
    EXPECT_FALSE(drone->txtGreen->activeSelf());
    EXPECT_FALSE(drone->txtHole->activeSelf());

    press(panel.buttonDroneFlyover);
    ASSERT_EQ(gm().cameraManager->GetSelectedCamera(), CameraType::Drone);
    auto* animator = droneObject->GetComponent<engine::anim::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->enabled());
    ASSERT_FALSE(animator->states.empty()) << "the hole authored its flyover";
    const engine::anim::AnimationClip& clip = animator->states.front().clip;
    Step(static_cast<int>(clip.length / kFrame) + 5, kFrame);
    EXPECT_LT(
        (droneObject->transform().localPosition() - clip.keys.back().localPosition).magnitude(),
        0.1f);
    EXPECT_FALSE(drone->txtGreen->activeSelf()) << "the flyover labels nothing";
    EXPECT_FALSE(drone->txtHole->activeSelf());
    press(panel.buttonDroneBack);
    EXPECT_NE(gm().cameraManager->GetSelectedCamera(), CameraType::Drone);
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

// A hole of course play in the game's scene with the player's Basic course clubs: the driver is
// in hand at the tee; once the ball lies on the green and the player walks to it, the putter is,
// and the putt is launched and counted as a putt.
TEST_F(GameStroke, OnTheGreenThePutterIsInHandAndThePuttIsPlayedWithIt) {
    RecordsDB::SetLocalRecords(RecordsData{});
    ASSERT_TRUE(Boot());
    auto* store = StoreManager::instance();
    ASSERT_TRUE(
        RunUntil([&] { return store->GetItem("BasicBasicPutt") != nullptr; }, 2000, kFrame));
    store->AcquireMultipleInternal(StoreManager::GetSetList("Basic"));
    ASSERT_TRUE(Play(CourseGame("forest", 2, GameMode::Competition)));
    ClubSelector& hand = *gm().clubSelector;
    EXPECT_EQ(hand.clubType, ClubType::ClassicWood);
    EXPECT_EQ(gm().clubType, ClubType::Wood);
    EXPECT_EQ(club().clubId, ClubId::Drive);
    EXPECT_FALSE(hand.clubSelected) << "the tee shot's club is still to be chosen";

    const Stroke drive = SwingThrough();
    ASSERT_TRUE(drive.reported);
    EXPECT_EQ(club().clubId, ClubId::Drive) << "off the green the driver stays in hand";

    // The ball comes to rest on the green, 3 m short of the hole.
    const Vector3 hole = gm().hole->transform().position();
    const Vector3 back = LaunchMath::Flat(drive.rest - hole).normalized();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(hole + back * 3.0f + Vector3(0.0f, 5.0f, 0.0f),
                                         Vector3::down(), hit, 20.0f,
                                         1 << Scenes::CourseLayers::kSurface));
    ASSERT_EQ(hit.collider->gameObject().tag(), "green");
    ball().transform().SetPosition(hit.point + Vector3(0.0f, 0.03f, 0.0f));
    Step(10, kFrame);

    Stroke putt = SwingThrough(6.0f, 0.0f);
    EXPECT_EQ(gm().clubType, ClubType::Putt);
    EXPECT_EQ(hand.clubType, ClubType::ClassicPutt);
    EXPECT_TRUE(hand.clubSelected);
    ASSERT_TRUE(hand.GetSelectedItem().has_value());
    EXPECT_EQ(hand.GetSelectedItem()->level, "BasicPutt");
    EXPECT_EQ(club().clubId, ClubId::Putt);
    EXPECT_TRUE(club().puttMode);
    ASSERT_TRUE(putt.reported);
    EXPECT_EQ(putt.strikes, 1);
    EXPECT_EQ(Strokes(gm()), (std::vector<int>{2, 0}));
    EXPECT_LT(LaunchMath::Flat(putt.rest - hit.point).magnitude(), 15.0f) << "a putt rolls";
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

// Away from the hole the trigger lifts the ball at rest, and the next pull sets it again on the
// club's aim marker at the player's feet: never back on the tee, which would throw the drive
// away.
TEST_F(GameStroke, ABallLiftedInCoursePlayIsSetAgainOnTheAimMarkerWhereThePlayerStands) {
    RecordsDB::SetLocalRecords(RecordsData{});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2, GameMode::Competition)));
    const Vector3 tee = gm().serveZone->transform().position();
    const Stroke drive = SwingThrough();
    ASSERT_TRUE(drive.reported);
    ASSERT_GT(LaunchMath::Flat(drive.rest - tee).magnitude(), 100.0f) << "a drive";
    ASSERT_GE(ball().GetDistanceHole(true), GameLogicGC::kSetAgainDistance);

    // The first press walks the player to his ball; the club re-arms a second later.
    PullTrigger(0.1);
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vector3 player = gm().playerSetter->transform().position();
            return ball().IsStopped() && club().gameObject().activeInHierarchy() &&
                   LaunchMath::Flat(player - drive.rest).magnitude() < 2.0f;
        },
        static_cast<int>(10.0f / kFrame), kFrame));
    Step(static_cast<int>(1.5f / kFrame), kFrame);
    const Vector3 player = gm().playerSetter->transform().position();

    PullTrigger(0.1);
    ASSERT_TRUE(RunUntil([&] { return ball().IsWait(); }, static_cast<int>(2.0f / kFrame), kFrame))
        << "the trigger lifts the ball";
    Step(5, kFrame);
    PullTrigger(0.1);
    ASSERT_TRUE(
        RunUntil([&] { return ball().IsPlaced(); }, static_cast<int>(2.0f / kFrame), kFrame))
        << "once the marker shows, the trigger sets it";
    const BallTarget* aim = club().GetComponent<BallTarget>();
    ASSERT_NE(aim, nullptr);
    ASSERT_NE(aim->GetTarget(), nullptr);
    const Vector3 set = ball().transform().position();
    const Vector3 onMarker =
        aim->GetTarget()->position() + Vector3::up() * BallSetter::kHeightAboveTarget;
    EXPECT_LT((set - onMarker).magnitude(), 1e-3f) << "just above the aim marker";
    EXPECT_LT(LaunchMath::Flat(set - player).magnitude(), 1.5f) << "at the player's feet";
    EXPECT_LT(LaunchMath::Flat(set - drive.rest).magnitude(), 2.0f) << "where the drive lay";
    EXPECT_GT(LaunchMath::Flat(set - tee).magnitude(), 100.0f) << "not on the tee";
    EXPECT_EQ(Strokes(gm()), (std::vector<int>{1, 0})) << "setting the ball again costs nothing";
}

// The club hand at rest, as the headless rig holds it until tracked, keeps the club's head over
// the serve zone: a pull sets the ball there without aiming, both at the tee's spawn spot where
// the game starts and in the address pose beside the zone.
TEST_F(GameStroke, TheRestingClubHandSetsTheBallInTheServeZoneWithoutAiming) {
    RecordsDB::SetLocalRecords(RecordsData{});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2, GameMode::Competition)));
    ASSERT_TRUE(RunUntil([&] { return club().gameObject().activeInHierarchy(); },
                         static_cast<int>(10.0f / kFrame), kFrame));
    for (const bool address : {false, true}) {
        SCOPED_TRACE(address ? "in the address pose" : "at the tee's spawn spot");
        if (address) {
            // A new ball waits at the zone's centre, as at the start of a later hole.
            gm().OnWaitBall();
            ball().transform().SetPosition(gm().serveZone->transform().position());
            gm().playerSetter->SetReadyPosition(false, nullptr, false);
            // The club in hand re-arms a second after the rig has moved the player.
            Step(static_cast<int>(1.5f / kFrame), kFrame);
        }
        Step(5, kFrame);
        ASSERT_TRUE(ball().IsWait());
        const double now = engine::Time::timeAsDouble();
        for (auto kind :
             {engine::xr::TimelineStep::Kind::Press, engine::xr::TimelineStep::Kind::Release}) {
            engine::xr::TimelineStep step;
            step.kind = kind;
            step.at = now + (kind == engine::xr::TimelineStep::Kind::Press ? 0.1 : 0.2);
            step.buttons = static_cast<std::uint32_t>(VRButton::SecondaryIndexTrigger);
            runtime().Add(step);
        }
        ASSERT_TRUE(
            RunUntil([&] { return ball().IsPlaced(); }, static_cast<int>(2.0f / kFrame), kFrame))
            << "one pull sets the ball";
        const Vector3 zone = gm().serveZone->transform().position();
        const float radius = gm().serveZone->transform().localScale().x * 0.5f;
        const Vector3 set = ball().transform().position();
        EXPECT_LE(LaunchMath::Flat(set - zone).magnitude(), radius) << "inside the serve zone";
        EXPECT_LT(LaunchMath::Flat(set - club().ballTarget->position()).magnitude(), 0.05f)
            << "under the club's head";
        // Falling past the still head, the ball is not struck.
        Step(static_cast<int>(2.0f / kFrame), kFrame);
        EXPECT_FALSE(ball().IsHit());
        EXPECT_EQ(Strokes(gm()), (std::vector<int>{0, 0}));
    }
}

// Against the stand-in services: the player buys a club set from the served catalogue with
// coins, equips one of its clubs in the round, the services store the record that holds it, and
// the next stroke is launched with that club.
TEST_F(GameStroke, AClubOfABoughtSetIsStoredByTheServicesAndLaunchesTheNextStroke) {
    RecordsDB::SetLocalRecords(RecordsData{});
    ASSERT_TRUE(Boot());
    auto* store = StoreManager::instance();
    ASSERT_TRUE(RunUntil([&] { return store->GetItem("SkellanIron7") != nullptr; }, 2000, kFrame));
    PlayerManager& players = *PlayerManager::instance();
    PlayerData& pd = players.GetPlayerData();
    pd.ZelkFees = 200;
    // The store's button, pressed while the controller points at the store panel.
    engine::Transform& pointer = gm().controller->transform();
    engine::SceneObject& panel = engine::SceneObject::Create("StorePanel");
    panel.SetLayer(Scenes::CourseLayers::kUI);
    panel.transform().SetPosition(pointer.position() + pointer.forward() * 0.5f);
    panel.transform().SetRotation(pointer.rotation());
    panel.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f, 1.0f, 0.05f));
    store->BuyWithCoins("SKELLANSET");
    engine::Destroy(panel);
    EXPECT_EQ(pd.ZelkFees, 0);
    EXPECT_TRUE(store->IsOwnedMultiple(StoreManager::GetSkellanSetList()));
    EXPECT_EQ(PlayerData::GetPreferredClubSet(), "Skellan");

    ASSERT_TRUE(Play(CourseGame("forest", 2, GameMode::Competition)));
    EXPECT_EQ(gm().clubSelector->GetSelectedItem().value_or(Item{}).level2, "Skellan")
        << "the set's driver at the tee";
    const Item iron("ClassicIron", "Iron7", "Skellan", "");
    pd.Equip(iron, true, false);
    ASSERT_TRUE(gm().clubSelector->GetSelectedItem().has_value());
    EXPECT_TRUE(gm().clubSelector->GetSelectedItem()->SameClub(iron));
    EXPECT_EQ(gm().clubType, ClubType::Iron);
    std::optional<bool> saved;
    players.SaveData([&](bool ok) { saved = ok; });
    ASSERT_TRUE(RunUntil([&] { return saved.has_value(); }, 2000, kFrame));
    EXPECT_TRUE(*saved);

    // The record the services hand back at the next login.
    std::optional<PlayerData> stored;
    PlayerDB::AutoRegisterOrLogin(Platform::UserInfo{pd.Userid, pd.Nick},
                                  [&](const Response& response, const PlayerData& record) {
                                      EXPECT_TRUE(response.IsOk()) << response.details;
                                      stored = record;
                                  });
    ASSERT_TRUE(RunUntil([&] { return stored.has_value(); }, 2000, kFrame));
    const PlayerInventory& inventory = stored->Inventory;
    EXPECT_TRUE(inventory.IsOwned(iron));
    EXPECT_TRUE(inventory.IsEquipped(iron));
    EXPECT_EQ(stored->ZelkFees, 0);

    const Stroke stroke = SwingThrough(80.0f, -4.0f);
    ASSERT_TRUE(stroke.reported);
    EXPECT_EQ(stroke.strikes, 1);
    EXPECT_EQ(club().clubId, ClubId::Iron7);
    EXPECT_FLOAT_EQ(club().angle, ClubModelTable::Of(ClubId::Iron7).angle);
    // An iron's loft, not the driver's.
    EXPECT_GT(club().lastLaunch.dynamicLoft, 25.0f);
    EXPECT_GT(club().lastLaunch.launchAngle, 12.0f);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    std::printf("7-iron of the Skellan set: loft %.1f, launch %.1f, carry %.1f m\n",
                club().lastLaunch.dynamicLoft, club().lastLaunch.launchAngle, stroke.carry);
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

struct CurvedDrive {
    const char* name;
    float path, face;  // degrees, positive to the right of the target
    const char* line;  // the commentator's line at the hit; empty: no sideways line
};

class CommentedDrive : public GameStroke, public ::testing::WithParamInterface<CurvedDrive> {};

// The commentator's remark at the hit of a counted drive, from the ball's own launch, spin and
// landing prediction over the hole's fairway: a hook that the prediction brings down some 20 m
// left of the fairway, curving 13 degrees, is called a hook; a straight drive gets no sideways
// remark, nor does a slice from the tee (the tee lies short of the fairway, and the slice that
// ends 13 m right of it curves only 6 degrees).
TEST_P(CommentedDrive, GetsTheSidewaysRemarkOnlyWhenItCurvesOffTheFairway) {
    const CurvedDrive& c = GetParam();
    const std::vector<std::string> remarks = {"Y-Right-1", "Y-Left-1", "Y-Hook-1", "Y-Slice-1"};
    for (const std::string& line : remarks) {
        engine::AudioSystem::Get().RegisterClip(
            engine::AudioClip::Create(line, 1, 1000, std::vector<float>(2000, 0.1f)));
    }
    RecordsDB::SetLocalRecords(RecordsData{});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 1, GameMode::Individual)));
    SoundSM* director = gm().eventManager ? gm().eventManager->soundSM.get() : nullptr;
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(director->_enabled);
    director->_lastCommentatorPlayed.clear();

    std::string atHit;
    float fairwayOffset = 0.0f;
    float curve = 0.0f;
    Vector3 launch;
    const Stroke drive = SwingThrough(
        kDriverMph, kDriverAttack,
        [&] {
            if (!ball().IsHit() || !atHit.empty()) {
                return;
            }
            atHit =
                director->_lastCommentatorPlayed.empty() ? "-" : director->_lastCommentatorPlayed;
            fairwayOffset = ColliderHelper::GetFairwayOffset();
            launch = LaunchMath::Flat(ball().RigidBody()->velocity());
            curve = Vector3::SignedAngle(
                launch, LaunchMath::Flat(ball().positionToFall - ball().transform().position()),
                Vector3::up());
        },
        c.path, c.face);
    ASSERT_TRUE(drive.reported);
    ASSERT_EQ(drive.strikes, 1);
    const std::string expected = *c.line ? std::string("Commentator clip: ") + c.line : "";
    const bool sideways =
        std::find_if(remarks.begin(), remarks.end(), [&](const std::string& line) {
            return atHit.find(line) != std::string::npos;
        }) != remarks.end();
    if (*c.line) {
        EXPECT_EQ(atHit, expected)
            << "landing " << fairwayOffset << " m off the fairway, curving " << curve << " degrees";
    } else {
        EXPECT_FALSE(sideways) << atHit;
    }
    std::printf("%s: at the hit '%s', landing %.1f m off the fairway, curving %.1f deg\n", c.name,
                atHit.c_str(), fairwayOffset, curve);
}

INSTANTIATE_TEST_SUITE_P(Curves, CommentedDrive,
                         ::testing::Values(CurvedDrive{"hook", 6.0f, -10.0f, "Y-Hook-1"},
                                           CurvedDrive{"straight", 0.0f, 0.0f, ""},
                                           CurvedDrive{"slice_from_the_tee", -10.0f, 8.0f, ""}),
                         [](const ::testing::TestParamInfo<CurvedDrive>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// What the play panel shows once a stroke has been scored.
struct PanelAfterStroke {
    std::string turnLine;
    bool scoreShown = false;
    bool backShown = false;
    bool clockShown = false;
    bool serveZoneShown = false;
};

// A counted hole of the game's own scene: a drive, the pause menu opened from the play panel's
// back button with the laser, the playing time and the hit gate held while it shows, the round
// resumed from its continue button, and the next strokes played; the panel shows each result.
TEST_F(GameStroke, AHoleIsPausedAndResumedFromThePauseMenuAndThePanelShowsEachStroke) {
    RecordsDB::SetLocalRecords(RecordsData{});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(CourseGame("forest", 2, GameMode::Competition)));
    PlayPanel& panel = *gm().playPanel;
    MenuManager& menus = *MenuManager::main();
    ASSERT_EQ(menus.GetCurrentMenu(), &panel) << "the panel is the game's home";
    auto shown = [](const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeInHierarchy();
    };
    auto after = [&] {
        return PanelAfterStroke{panel.TurnLine(), shown(panel.scorePanel), shown(panel.buttonBack),
                                shown(panel.gameClock), gm().serveZone->IsVisible()};
    };

    const Stroke drive = SwingThrough();
    ASSERT_TRUE(drive.reported);
    const PanelAfterStroke first = after();
    EXPECT_TRUE(first.scoreShown);
    EXPECT_TRUE(first.backShown);
    EXPECT_TRUE(first.clockShown);
    EXPECT_EQ(Strokes(gm()), (std::vector<int>{1, 0}));

    // Paused from the panel: the round's clock and hit gate hold while the menu shows.
    golftest::ClickWithLaser(runtime(), "Canvas/PlayMenu/ButtonPanelBack", world());
    MenuPause& pause = *menus.pauseMenu;
    ASSERT_TRUE(pause.isShowingMenu());
    ASSERT_NE(menus.GetCurrentMenu(), nullptr);
    EXPECT_EQ(menus.GetCurrentMenu(), pause.saveGameMenu.get()) << "the stop saved the round";
    EXPECT_TRUE(gm().paused);
    const int playing = gm().GetGameInfo()->playingTime;
    Step(static_cast<int>(3.0f / kFrame), kFrame);
    EXPECT_EQ(gm().GetGameInfo()->playingTime, playing);
    EXPECT_FALSE(gm().OnMainAction(false)) << "no stroke while paused";
    EXPECT_TRUE(ball().IsStopped());

    golftest::ClickWithLaser(runtime(), "Canvas/PauseMenus/MenuSaveGame/ButtonContinue", world());
    Step(2, kFrame);
    EXPECT_FALSE(pause.isShowingMenu());
    EXPECT_FALSE(gm().paused);
    EXPECT_EQ(menus.GetCurrentMenu(), &panel);
    Step(static_cast<int>(2.5f / kFrame), kFrame);
    EXPECT_GE(gm().GetGameInfo()->playingTime, playing + 2) << "the clock runs again";

    const Stroke second = SwingThrough(45.0f, -3.0f);
    ASSERT_TRUE(second.reported);
    EXPECT_EQ(second.strikes, 1);
    EXPECT_EQ(Strokes(gm()), (std::vector<int>{2, 0})) << "the round went on where it stood";
    const PanelAfterStroke next = after();
    EXPECT_TRUE(next.scoreShown);
    EXPECT_TRUE(next.backShown);
    EXPECT_TRUE(next.clockShown);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

}  // namespace
