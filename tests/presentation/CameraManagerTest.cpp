/*
 * Checks which broadcast camera the manager selects for game events, turns, the drone, the ball
 * leaving a volume and the per-frame hole rule. The tests set the mode, the score type, the club
 * and the ball's flags directly, select a known camera, fire one handler or run steps, and then
 * compare selectedCamera with the slots that are active. The starting selection matters: it is
 * chosen so that a missing or an unwanted switch is visible. Log lines and their counts show the
 * calls that leave the selection as it was.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "presentation/CameraManager.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

using Event = void (CameraManager::*)();

// The game's own broadcast cameras in the long-lived scene, one camera object per slot.
class CameraManagerTest : public golftest::GameFixture {
protected:
    engine::SceneObject* Slot(CameraType type) { return cameras().GetCamera(type); }
    // The slots that are active, by number.
    std::vector<int> Active() {
        // A slot may be empty, so it is tested before its object is asked. The index equals the
        // numeric value of CameraType, which lets the result be compared with Only(type). Zone
        // cameras are not slots and do not appear here.
        std::vector<int> active;
        for (std::size_t i = 0; i < cameras().gameCameras.size(); ++i) {
            if (cameras().gameCameras[i] && cameras().gameCameras[i]->activeSelf()) {
                active.push_back(static_cast<int>(i));
            }
        }
        return active;
    }
    static std::vector<int> Only(CameraType type) { return {static_cast<int>(type)}; }
    // Writes the three fields without starting a game, so no camera event is sent and the
    // selection made by the test stays.
    void InGame(ScoreType type, ClubType club) {
        gm().mainMenu = false;
        gm().scoreType = type;
        gm().clubType = club;
    }
};

struct EventCase {
    const char* name;
    Event event;
    bool flexible;
    CameraType selected;  // Pitch: the selection before the event stays
    const char* logged;   // "" when nothing is logged but the selection
};

class CameraManagerEvents : public CameraManagerTest,
                            public testing::WithParamInterface<EventCase> {};

TEST_P(CameraManagerEvents, SelectTheirCameraByMode) {
    const EventCase& c = GetParam();
    cameras().usesFlexible = c.flexible;
    // In the table Pitch stands for no change, so it is selected first; an event that selects
    // nothing leaves it in place.
    cameras().SelectCamera(CameraType::Pitch);
    (cameras().*c.event)();
    EXPECT_EQ(cameras().selectedCamera, c.selected);
    EXPECT_EQ(Active(), Only(c.selected)) << "exactly one camera object is active";
    // An empty text skips the check; it does not demand that the log stayed quiet.
    if (*c.logged != '\0') {
        EXPECT_TRUE(log().ContainsExactly(c.logged)) << c.logged;
    }
}

// In discrete mode the events lead to the start camera, apart from the menu, which takes Demo, and
// the stop, which selects nothing. In flexible mode only the menu and the game start select a
// camera; the other events leave the choice to the flexible camera.
INSTANTIATE_TEST_SUITE_P(
    ByMode, CameraManagerEvents,
    testing::Values(
        EventCase{"MenuDiscrete", &CameraManager::OnMenuStarted, false, CameraType::Demo, ""},
        EventCase{"MenuFlexible", &CameraManager::OnMenuStarted, true, CameraType::Demo, ""},
        EventCase{"GameDiscrete", &CameraManager::OnGameStarted, false, CameraType::Start,
                  "START SELECTED"},
        EventCase{"GameFlexible", &CameraManager::OnGameStarted, true, CameraType::Flexible,
                  "FLEXIBLE SELECTED"},
        EventCase{"WaitDiscrete", &CameraManager::OnWaitBall, false, CameraType::Start,
                  "WAIT NO FLEXIBLE"},
        EventCase{"WaitFlexible", &CameraManager::OnWaitBall, true, CameraType::Pitch,
                  "WAIT YES FLEXIBLE"},
        EventCase{"PlaceDiscrete", &CameraManager::OnPlaceBall, false, CameraType::Start, ""},
        EventCase{"PlaceFlexible", &CameraManager::OnPlaceBall, true, CameraType::Pitch, ""},
        EventCase{"HitDiscrete", &CameraManager::OnHitBall, false, CameraType::Start,
                  "HIT BALL NO FLEXIBLE"},
        EventCase{"HitFlexible", &CameraManager::OnHitBall, true, CameraType::Pitch, ""},
        EventCase{"StopDiscrete", &CameraManager::OnStopBall, false, CameraType::Pitch, ""},
        EventCase{"StopFlexible", &CameraManager::OnStopBall, true, CameraType::Pitch, ""},
        EventCase{"NextStrokeDiscrete", &CameraManager::OnNextStroke, false, CameraType::Start,
                  "NEXT STROKE NO FLEXIBLE"},
        EventCase{"NextStrokeFlexible", &CameraManager::OnNextStroke, true, CameraType::Pitch,
                  "NEXT STROKE YES FLEXIBLE"},
        EventCase{"LoadDiscrete", &CameraManager::OnLoadGame, false, CameraType::Start,
                  "LOAD NO FLEXIBLE"},
        EventCase{"LoadFlexible", &CameraManager::OnLoadGame, true, CameraType::Pitch,
                  "LOAD YES FLEXIBLE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, SelectingLogsTheSlotAndAnEmptySlotLeavesEveryCameraOff) {
    cameras().SelectCamera(CameraType::Long);
    EXPECT_TRUE(log().ContainsExactly("Camera select: 2"));
    // The slot is emptied while Long is selected. Selecting Hole then switches Long off without
    // having anything to switch on, so selectedCamera still says Long although no camera is
    // active.
    cameras().SetHoleCamera(nullptr);
    cameras().SelectCamera(CameraType::Hole);
    EXPECT_TRUE(log().ContainsExactly("Selected camera does not exist"));
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(cameras().selectedCamera, CameraType::Long) << "the last selection is kept";
}

// Another player's turn: the start camera 3 s later, unless a camera was selected meanwhile.
TEST_F(CameraManagerTest, AnotherPlayersTurnSelectsTheStartCameraThreeSecondsLater) {
    cameras().usesFlexible = false;
    // Local player 0 with current player 1 makes it another player's turn; setting both to 0
    // further down makes it the local one.
    turns().GetTurnData().nLocalPlayer = 0;
    turns().GetTurnData().nCurrentPlayer = 1;
    cameras().SelectCamera(CameraType::Long);
    cameras().OnNextTurn();
    // 148 steps are 2.96 s, just inside the 3 s delay, and three more make 3.02 s.
    Step(148);
    EXPECT_EQ(cameras().selectedCamera, CameraType::Long);
    Step(3);
    EXPECT_EQ(cameras().selectedCamera, CameraType::Start);
    EXPECT_EQ(log().Count("NEXT TURN NO FLEXIBLE"), 1);

    cameras().SelectCamera(CameraType::Long);
    cameras().OnNextTurn();
    // One second into the delay the placement selects the start camera itself. Pitch is then
    // selected so that a leftover switch to Start would be seen, and 200 steps, 4 s, outlast the 2
    // s that remained.
    Step(50);
    cameras().OnPlaceBall();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Start) << "the placement at once";
    cameras().SelectCamera(CameraType::Pitch);
    Step(200);
    EXPECT_EQ(cameras().selectedCamera, CameraType::Pitch) << "the delayed switch was cancelled";
    EXPECT_EQ(log().Count("NEXT TURN NO FLEXIBLE"), 1);

    turns().GetTurnData().nCurrentPlayer = 0;
    cameras().OnNextTurn();
    Step(200);
    EXPECT_EQ(cameras().selectedCamera, CameraType::Pitch) << "never on the local turn";
}

TEST_F(CameraManagerTest, TheDroneRemembersTheCameraBeforeAZoneAndReturnsToIt) {
    cameras().usesFlexible = false;
    cameras().SelectCamera(CameraType::Long);
    engine::SceneObject& zoneCamera = Create("ZoneCamera");
    cameras().zoneCameras.emplace_back(&zoneCamera);
    auto& ballCollider = ball().gameObject().AddComponent<engine::SphereCollider>();
    // The handler is called directly with the zone's camera as its data, in place of a ball flying
    // into a volume.
    cameras().OnTriggerNotifierEnter(&zoneCamera, ballCollider);
    EXPECT_TRUE(zoneCamera.activeSelf());
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(cameras().selectedCamera, CameraType::Long) << "a zone is not a selection";

    cameras().EnableDrone();
    // If the second call stored the selection again, previousCamera would become Drone and
    // DisableDrone could not find its way back to Long.
    cameras().EnableDrone();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Drone);
    EXPECT_EQ(cameras().previousCamera, CameraType::Long) << "the second call keeps the first";
    cameras().DisableDrone();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Long);
    EXPECT_EQ(Active(), Only(CameraType::Long));

    // Long is already selected, so a needless selection would not show in selectedCamera; the
    // count of log lines reveals it.
    const int selections = log().Count("Camera select: 2");
    cameras().DisableDrone();
    EXPECT_EQ(log().Count("Camera select: 2"), selections) << "without the drone: nothing";
}

struct TriggerCase {
    const char* name;
    ScoreType mode;
    ClubType club;
    bool flexible;
    bool menu;
    CameraType selected;
};

// Runs the exit handler of the manager's volume for one combination of mode, club, flexible
// setting and menu.
class CameraManagerVolume : public CameraManagerTest,
                            public testing::WithParamInterface<TriggerCase> {};

TEST_P(CameraManagerVolume, TheBallLeavingTheVolumeSelectsTheFollowOrPitchCamera) {
    const TriggerCase& c = GetParam();
    InGame(c.mode, c.club);
    gm().mainMenu = c.menu;
    cameras().usesFlexible = c.flexible;
    cameras().SelectCamera(CameraType::Start);
    // The handler recognises the ball by this tag. The second object below has a collider but not
    // the tag, and leaves the selection alone.
    ball().gameObject().SetTag("ball");
    auto& ballCollider = ball().gameObject().AddComponent<engine::SphereCollider>();
    cameras().OnTriggerExit(ballCollider);
    EXPECT_EQ(cameras().selectedCamera, c.selected);

    engine::SceneObject& other = Create("Other");
    cameras().SelectCamera(CameraType::Start);
    cameras().OnTriggerExit(other.AddComponent<engine::SphereCollider>());
    EXPECT_EQ(cameras().selectedCamera, CameraType::Start) << "only the ball counts";
}

// The pitch club gets its own camera in Points; in Classic it gets Long like the wood. Flexible
// mode, the menu, the putting green and minigolf each switch the rule off, which shows as the
// start camera staying.
INSTANTIATE_TEST_SUITE_P(
    Rules, CameraManagerVolume,
    testing::Values(
        TriggerCase{"Drive", ScoreType::Points, ClubType::Wood, false, false, CameraType::Long},
        TriggerCase{"Pitch", ScoreType::Points, ClubType::Pitch, false, false, CameraType::Pitch},
        TriggerCase{"PitchOnTheCourse", ScoreType::Classic, ClubType::Pitch, false, false,
                    CameraType::Long},
        TriggerCase{"Flexible", ScoreType::Points, ClubType::Wood, true, false, CameraType::Start},
        TriggerCase{"Menu", ScoreType::Points, ClubType::Wood, false, true, CameraType::Start},
        TriggerCase{"PuttingGreen", ScoreType::PuttingGreen, ClubType::Wood, false, false,
                    CameraType::Start},
        TriggerCase{"MiniGolf", ScoreType::Minigolf, ClubType::Wood, false, false,
                    CameraType::Start}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, EveryFrameTheHoleCameraTakesOverNearTheHole) {
    cameras().usesFlexible = false;
    // First rule: with the pitch club and the ball on the green the hole camera takes over in the
    // next frame, unless the drone is selected.
    InGame(ScoreType::Points, ClubType::Pitch);
    ball().data.atGreen = true;
    cameras().SelectCamera(CameraType::Drone);
    Step();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Drone) << "the pitch rule spares the drone";
    cameras().SelectCamera(CameraType::Start);
    Step();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Hole);

    // Second rule: with the putter a ball in the Hit state is enough. atGreen is cleared so that
    // the first rule cannot be the cause, and this time the drone gives way as well.
    InGame(ScoreType::Points, ClubType::Putt);
    ball().data.atGreen = false;
    ball().data.state = BallStateBase::State::Hit;
    cameras().SelectCamera(CameraType::Drone);
    Step();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Hole) << "the putter rule does not";

    // The putter and the Hit state stay in force from here on, so the next checks remove one
    // condition at a time: the score type, then discrete mode, then the camera in the slot. Points
    // is restored before flexible mode is tried, to keep the two causes apart.
    cameras().SelectCamera(CameraType::Start);
    gm().scoreType = ScoreType::Distance;
    Step();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Start) << "not on the driving range";

    gm().scoreType = ScoreType::Points;
    cameras().usesFlexible = true;
    Step();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Start) << "not in flexible mode";

    cameras().usesFlexible = false;
    cameras().SetHoleCamera(nullptr);
    // Counted beforehand, because selecting an empty slot logs a warning. The rule has to look at
    // the slot first, or it would log one in each frame.
    const int warnings = log().Count("Selected camera does not exist");
    Step();
    EXPECT_EQ(cameras().selectedCamera, CameraType::Start) << "an empty hole slot: nothing";
    EXPECT_EQ(log().Count("Selected camera does not exist"), warnings);
}

}  // namespace
