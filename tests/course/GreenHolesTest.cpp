/*
 * Checks a list of four holes and the parts that hang on them: selection, flags, camera zones,
 * distance marks and menu tiles. The fixture builds the round manager, the ball and the hole list
 * by hand, and Play puts a game of a chosen type and mode into the manager. The hole code takes
 * its behaviour from that shared game state, so tests set the state first and then call the setup
 * method under test. Flag movement is mostly driven by direct FixedUpdate calls, which lets a
 * single update be measured exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UnitSystem.h"
#include "course/Hole.h"
#include "course/HoleFlag.h"
#include "course/HoleFlagMulti.h"
#include "course/HoleMark.h"
#include "course/HoleMiniInfo.h"
#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "scenes/PuttingGreen.h"
#include "shot/BallState.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

constexpr int kGround = Scenes::PuttingGreen::kTerrainLayer;

// A pool of the green scene's own holes under a hole list, in a game of the given mode.
class GreenHolesTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        gm_ = &Create("Round").AddComponent<GolfManager>();
        ball_ = &Create("Ball").AddComponent<BallState>();
        ball_->gameObject().SetTag("ball");
        gm_->ball = ball_;
        manager_ = &Create("PGHoleManager").AddComponent<PGHoleManager>();
        manager_->terrainLayer = 1 << kGround;
        for (int id = 0; id < 4; ++id) {
            Hole& hole = Scenes::AddGreenHole(scene(), id);
            // The holes stand 2 m apart along x, so a 1 m square of ground centred under one does
            // not reach its neighbour.
            hole.transform().SetPosition(Vector3(2.0f * static_cast<float>(id), 0.0f, 5.0f));
            manager_->holes.emplace_back(&hole);
        }
        Play(ScoreType::PuttingGreen, GameMode::Competition);
        Step();
    }
    // Swaps in fresh game info and logic, then sets the manager's own type and mode to match. It
    // also clears mainMenu, so a test that wants the menu sets that after this call. Changes to
    // game_, such as the wind, belong after it too, since the old object is dropped here.
    void Play(ScoreType type, GameMode mode, float distance = 0.0f, int initialTarget = -1) {
        game_ = std::make_shared<GameInfo>();
        game_->scoreType = type;
        game_->gameMode = mode;
        game_->distance = distance;
        game_->initialTarget = initialTarget;
        gm_->gameLogic = GameLogicFactory::CreateGameLogic(type);
        gm_->gameLogic->Initialize(game_);
        gm_->scoreType = type;
        gm_->gameMode = mode;
        gm_->mainMenu = false;
    }
    Hole& hole(int id) { return *manager_->GetHole(id); }
    bool On(const engine::Ref<SceneObject>& object) { return object && object->activeSelf(); }
    // The argument is the middle of the upper face: the box is 0.1 high, so its centre goes 0.05
    // lower.
    SceneObject& Ground(const Vector3& top) {
        SceneObject& ground = Create("Ground");
        ground.SetLayer(kGround);
        ground.transform().SetPosition(top - Vector3(0.0f, 0.05f, 0.0f));
        ground.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f, 0.1f, 1.0f));
        return ground;
    }
    // Reads the colour back from the renderer's material, so it shows what was applied and not
    // what the flag's colour fields hold.
    Color Cloth(int id) {
        return hole(id).flag->flag->sharedMaterial()->GetColor(HoleFlagMulti::kClothColor);
    }

    GolfManager* gm_ = nullptr;
    BallState* ball_ = nullptr;
    PGHoleManager* manager_ = nullptr;
    std::shared_ptr<GameInfo> game_;
};

TEST_F(GreenHolesTest, SelectingAHoleClampsIntoTheListAndMakesItTheGamesHole) {
    // The first element names std::pair and so fixes the list's type; the others can then be plain
    // braces. Asking for 9 in a list of four gives 3, and -3 gives 0.
    for (const auto& [asked, selected] : {std::pair{9, 3}, {-3, 0}, {2, 2}}) {
        manager_->SelectHole(asked);
        EXPECT_EQ(manager_->GetCurrentHoleIndex(), selected) << asked;
        EXPECT_EQ(gm_->hole.get(), &hole(selected).gameObject()) << asked;
    }
    manager_->SelectHole(1);
    EXPECT_EQ(manager_->GetNextHole(), &hole(2));
    EXPECT_EQ(manager_->GetPreviousHole(), &hole(0));
    manager_->NextHole();
    manager_->NextHole();
    EXPECT_EQ(manager_->GetCurrentHoleIndex(), 3);
    EXPECT_EQ(manager_->GetNextHole(), nullptr);
    EXPECT_EQ(manager_->GetHole(4), nullptr);

    manager_->holes.clear();
    manager_->SelectHole(0);
    EXPECT_EQ(manager_->GetCurrentHole(), nullptr) << "an empty list has no hole";
}

TEST_F(GreenHolesTest, ActivatingOneHoleSwitchesTheOthersOffAndMinusOneSwitchesAllOff) {
    manager_->ActivateHole(2);
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(On(hole(id).holeCamera), id == 2) << id;
        EXPECT_EQ(On(hole(id).cameraActivator), id == 2) << id;
        EXPECT_EQ(On(hole(id).mark), id == 2) << id;
        EXPECT_EQ(hole(id).flag->autoLift, id == 2) << id;
    }
    EXPECT_EQ(manager_->GetCurrentHoleIndex(), 2);
    manager_->ActivateHole(-1);
    for (int id = 0; id < 4; ++id) {
        EXPECT_FALSE(On(hole(id).holeCamera)) << id;
        EXPECT_FALSE(On(hole(id).cameraActivator)) << id;
        EXPECT_FALSE(hole(id).flag->autoLift) << id;
    }
    EXPECT_EQ(manager_->GetCurrentHoleIndex(), 2) << "the selection stays";
}

TEST_F(GreenHolesTest, FinishingAHoleColoursItsFlagExceptTheFirstOrOnesPastTheList) {
    manager_->SetupHoles(false, true);
    const Color normal = Cloth(1);
    // Hole 0 is in the list and is still refused, along with -1 and with 4 and 9, which lie past
    // the last id of 3.
    for (int index : {0, -1, 4, 9}) {
        manager_->FinishHole(index);
    }
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(Cloth(id), normal) << id;
    }
    manager_->FinishHole(1);
    const Color finished = hole(1).flag->finishedColor;
    // Red, green and blue come from finishedColor and alpha from the cloth's earlier colour, so
    // finishing a hole does not change the cloth's transparency.
    EXPECT_EQ(Cloth(1), Color(finished.r, finished.g, finished.b, normal.a));
}

TEST_F(GreenHolesTest, TheDropPutsAHoleOnTheGroundAndLeavesOneWithoutGroundWhereItWas) {
    // This ground reaches from x = -0.5 to 0.5: under hole 0, but not under hole 1 at x = 2.
    Ground(Vector3(0.0f, 0.3f, 5.0f));
    // A marker value that setup would not produce, so finding it unchanged later shows that this
    // flag was passed over.
    hole(1).flag->upPosition = Vector3(9, 9, 9);
    manager_->SetupHoles(true, false);
    // The hole comes to rest 0.07 above the surface that was found, here at 0.37. Hole 1 began at
    // height 0 and ends at 50, the height it was raised to before the ground was looked for.
    EXPECT_NEAR(hole(0).transform().position().y, 0.3f + 0.07f, 1e-5f);
    EXPECT_EQ(hole(0).flag->upPosition, Vector3(0, hole(0).flag->maxLift, 0));
    EXPECT_NEAR(hole(1).transform().position().y, 50.0f, 1e-5f)
        << "a miss leaves the hole where it was put (lifted)";
    EXPECT_EQ(hole(1).flag->upPosition, Vector3(9, 9, 9)) << "its flag is not reset";
}

TEST_F(GreenHolesTest, ALoneHolePlayedFromCloseByHasNoFlag) {
    struct Case {
        float distance;
        bool flagShown;
        const char* line;
    };
    // The limit is strict: 1.9 is below 2 and loses the flag, while exactly 2.0 keeps it.
    for (const Case c : {Case{1.9f, false, "desactivando"}, Case{2.0f, true, "deja activo"}}) {
        Play(ScoreType::PuttingGreen, GameMode::Competition, c.distance);
        manager_->DeleteAllHoles();
        manager_->CreateHole(0, TerrainCell{1, 1}, Create("Green").transform());
        // Shown first, so that a flag found hidden afterwards is the work of SetupHoles.
        hole(0).ActivateFlag(true);
        manager_->SetupHoles(false, false);
        EXPECT_EQ(On(hole(0).flag->flagContainer), c.flagShown) << c.distance;
        EXPECT_TRUE(log().Contains(c.line)) << c.distance;
    }
}

TEST_F(GreenHolesTest, TheClosestHoleIsByCityBlockDistanceAndKeepsTheSelection) {
    ball_->transform().SetPosition(Vector3(10, 0, 10));
    // From the ball, hole 0 is 0.6 + 0.6 = 1.2 away and hole 1 is 1.1 + 0 = 1.1, so hole 1 wins.
    // In a straight line hole 0 would win with about 0.85, and counting the height of 5 would also
    // cost hole 1 the choice. The case therefore fixes both the kind of distance and that height
    // is ignored.
    hole(0).transform().SetPosition(Vector3(10.6f, 0, 10.6f));  // 1.2
    hole(1).transform().SetPosition(Vector3(11.1f, 5, 10));     // 1.1
    hole(2).transform().SetPosition(Vector3(10.1f, 0, 10));     // nearest, but out of play
    hole(2).gameObject().SetActive(false);
    hole(3).transform().SetPosition(Vector3(40, 0, 40));
    manager_->SelectHole(3);
    manager_->SelectClosestHole();
    EXPECT_EQ(gm_->hole.get(), &hole(1).gameObject());
    EXPECT_EQ(manager_->GetCurrentHoleIndex(), 3);
}

TEST_F(GreenHolesTest, CamerasByMode) {
    struct Case {
        const char* name;
        bool mainMenu;
        GameMode mode;
        int initialTarget;
        std::vector<bool> zones;
    };
    // The last member gives the expected camera zones by hole id. The main menu wins over a target
    // of 2, practice opens all four, and a game without a target falls back to hole 0.
    const Case cases[] = {
        {"main menu", true, GameMode::Competition, 2, {false, false, false, false}},
        {"practice", false, GameMode::Practice, 2, {true, true, true, true}},
        {"game", false, GameMode::Competition, 2, {false, false, true, false}},
        {"game without a target", false, GameMode::Competition, -1, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        Play(ScoreType::PuttingGreen, c.mode, 0.0f, c.initialTarget);
        // Set after Play, which has just reset it to false.
        gm_->mainMenu = c.mainMenu;
        manager_->SetupCameras();
        for (int id = 0; id < 4; ++id) {
            EXPECT_EQ(On(hole(id).cameraActivator), c.zones[static_cast<std::size_t>(id)])
                << c.name << ", hole " << id;
        }
    }
}

TEST_F(GreenHolesTest, TheFlagRisesFasterWhenTheBallIsNearAndSinksWhenItWaits) {
    HoleFlagMulti& flag = *hole(0).flag;
    flag.Initialize();
    flag.InitializePosition();
    engine::Transform& container = flag.flagContainer->transform();
    // One update from rest shows the size of the step: a fifth of maxLift with the ball 0.3 m
    // away, a twentieth with it 1 m away.
    for (const auto& [distance, fraction] : {std::pair{0.3f, 0.2f}, {1.0f, 0.05f}}) {
        container.SetLocalPosition(Vector3::zero());
        ball_->transform().SetPosition(hole(0).transform().position() +
                                       Vector3(distance, 0.0f, 0.0f));
        flag.activeup = true;
        flag.FixedUpdate();
        EXPECT_NEAR(container.localPosition().y, flag.maxLift * fraction, 1e-6f) << distance;
    }
    // The request to rise is still set from the loop. The flag is 0.009 short of the top, inside
    // the snapping distance, so one update ends the lift: the position is exact, isUp is set and
    // activeup is cleared.
    container.SetLocalPosition(Vector3(0.0f, flag.maxLift - 0.009f, 0.0f));
    flag.FixedUpdate();
    EXPECT_EQ(container.localPosition(), flag.upPosition) << "within 0.01 it snaps";
    EXPECT_TRUE(flag.isUp);
    EXPECT_FALSE(flag.activeup);

    // A waiting ball starts the descent without the test setting activedown, and the same update
    // already lowers the flag by a twentieth.
    ball_->data.state = BallStateBase::State::Wait;
    flag.FixedUpdate();
    EXPECT_TRUE(flag.activedown);
    EXPECT_NEAR(container.localPosition().y, flag.maxLift * 0.95f, 1e-6f);

    // Switching the automatic lift off has to win over a request already made: activeup is set
    // below, yet the container keeps its height.
    flag.SetAutoLift(false);
    container.SetLocalPosition(Vector3(0.0f, 0.1f, 0.0f));
    flag.activeup = true;
    flag.FixedUpdate();
    EXPECT_EQ(container.localPosition(), Vector3(0.0f, 0.1f, 0.0f)) << "no lift while off";
}

TEST_F(GreenHolesTest, TheBallEnteringTheFlagsZoneRaisesItAndLeavingLowersIt) {
    SceneObject& stone = Create("Stone");
    auto& other = stone.AddComponent<engine::SphereCollider>();
    auto& ballCollider = ball_->gameObject().AddComponent<engine::SphereCollider>();
    HoleFlagMulti& flag = *hole(0).flag;
    flag.OnTriggerEnter(other);
    EXPECT_FALSE(flag.activeup) << "only the ball";
    flag.OnTriggerEnter(ballCollider);
    EXPECT_TRUE(flag.activeup);
    flag.OnTriggerExit(ballCollider);
    EXPECT_FALSE(flag.activeup);
    EXPECT_TRUE(flag.activedown);
}

TEST_F(GreenHolesTest, TheFlagHidesFromAViewerCloseByCheckedAfterMoreThanASecond) {
    SceneObject& head = Create("Head");
    head.SetTag("MainCamera");
    head.transform().SetPosition(hole(0).transform().position() + Vector3(0.5f, 0.0f, 0.0f));
    HoleFlagMulti& flag = *hole(0).flag;
    SceneObject& pole = SceneObject::Create("Pole", flag.flagContainer->transform());
    flag.flagEnableObject = &pole;
    flag.Initialize();
    // Restarts the interval so that checks fall due at known times: none by 0.9 s, one by 1.2 s,
    // and another before 2.3 s, by when the viewer has moved 3 m away.
    flag.lastDisableCheckTime = engine::Time::time();
    Step(45);  // 0.9 s
    EXPECT_TRUE(pole.activeSelf()) << "not checked within the second";
    Step(15);
    EXPECT_FALSE(pole.activeSelf());
    head.transform().SetPosition(hole(0).transform().position() + Vector3(3.0f, 0.0f, 0.0f));
    Step(55);
    EXPECT_TRUE(pole.activeSelf());
}

TEST_F(GreenHolesTest, TheClothIsColouredOnlyInGamesOfSeveralHoles) {
    struct Case {
        const char* name;
        ScoreType type;
        GameMode mode;
        bool mainMenu;
        bool single;
        bool coloured;
    };
    const Case cases[] = {
        {"putting-green game", ScoreType::PuttingGreen, GameMode::Competition, false, false, true},
        {"mini-golf game", ScoreType::Minigolf, GameMode::Competition, false, false, true},
        {"practice", ScoreType::PuttingGreen, GameMode::Practice, false, false, false},
        {"main menu", ScoreType::PuttingGreen, GameMode::Competition, true, false, false},
        {"single hole", ScoreType::PuttingGreen, GameMode::Competition, false, true, false},
    };
    HoleFlagMulti& flag = *hole(0).flag;
    // Four different components, so a swapped or dropped channel would show. Cloth that is not
    // coloured turns white but keeps this alpha of 0.7.
    flag.normalColor = Color(0.2f, 0.4f, 0.6f, 0.7f);
    for (const Case& c : cases) {
        Play(c.type, c.mode);
        gm_->mainMenu = c.mainMenu;
        flag.isSingleHole = c.single;
        flag.Initialize();
        EXPECT_EQ(Cloth(0), c.coloured ? flag.normalColor : Color(1, 1, 1, 0.7f)) << c.name;
    }
    // The last case left isSingleHole set, so the game and the flag are put back to a coloured
    // state before the flag is finished.
    Play(ScoreType::PuttingGreen, GameMode::Competition);
    flag.isSingleHole = false;
    flag.Initialize();
    flag.FinishFlag();
    EXPECT_EQ(Cloth(0),
              Color(flag.finishedColor.r, flag.finishedColor.g, flag.finishedColor.b, 0.7f))
        << "the finished colour keeps the alpha";
    // Course play leaves the cloth alone and turns it into the wind.
    Play(ScoreType::Classic, GameMode::Competition);
    // Play has just replaced game_, so the wind is set on the new object, and before Initialize,
    // which turns the flag.
    game_->windDirection = 30.0f;
    flag.normalColor = Color(1, 0, 0, 1);
    flag.Initialize();
    EXPECT_NE(Cloth(0), Color(1, 0, 0, 1));
    EXPECT_NEAR(flag.flagContainer->transform().eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(GreenHolesTest, AHoleKnowsItsNumberAndItsCupsName) {
    // The id counts from 0 and names the cup's collider, while the number shown to players is one
    // higher.
    hole(2).SetId(0);
    EXPECT_EQ(hole(2).holeId, 0);
    EXPECT_EQ(hole(2).txtId->text(), "1");
    EXPECT_EQ(hole(2).holeCollider->name(), "hole_0");

    // A course scene's lone hole: no number there, no mark elsewhere; the flag stands white.
    for (const auto& [type, numberShown, markShown] :
         {std::tuple{ScoreType::Classic, false, true}, {ScoreType::Points, true, false}}) {
        Play(type, GameMode::Competition);
        Hole& lone = hole(3);
        // Both start switched on, so whichever is found off was hidden by SetupSingleHole: the
        // number in Classic, the mark in Points.
        lone.txtId->gameObject().SetActive(true);
        lone.mark->SetActive(true);
        lone.SetupSingleHole();
        EXPECT_EQ(lone.txtId->gameObject().activeSelf(), numberShown);
        EXPECT_EQ(lone.mark->activeSelf(), markShown);
        EXPECT_TRUE(lone.flag->isSingleHole);
        EXPECT_TRUE(On(lone.cameraActivator)) << "switched on with the hole";
        EXPECT_TRUE(On(lone.holeCamera));
        EXPECT_TRUE(On(lone.flag->flagContainer));
    }
}

TEST_F(GreenHolesTest, TheMarkNeverShowsANegativeDistance) {
    EXPECT_FLOAT_EQ(HoleMark::GetBallDistanceReal(Vector3(1, 0, 1)), 0.0f) << "no hole";
    gm_->hole = &hole(0).gameObject();
    const Vector3 cup = hole(0).transform().position();
    struct Case {
        Vector3 offset;
        float metres;
    };
    // An offset of (3, 7, 4) is 5 m along the ground, since the height of 7 is left out, and 0.055
    // comes off for 4.945. At 0.03 the same sum gives -0.025, which becomes 0. Expected values
    // pass through UnitSystem as well, so the check holds in whichever unit is in use.
    for (const Case c : {Case{Vector3(0.03f, 0, 0), 0.0f}, Case{Vector3(3, 7, 4), 5.0f - 0.055f}}) {
        EXPECT_NEAR(HoleMark::GetBallDistanceReal(cup + c.offset),
                    UnitSystem::FromSystemDistanceUnits(c.metres), 1e-5f)
            << c.offset.x;
    }
    // A stroke under way is measured from where it was played.
    ball_->transform().SetPosition(cup);
    ball_->data.hitPosition = cup + Vector3(0, 0, 6);
    ball_->data.state = BallStateBase::State::Hit;
    EXPECT_NEAR(HoleMark::GetCurrentBallDistance(), UnitSystem::FromSystemDistanceUnits(5.945f),
                1e-4f);
    // Once the ball has stopped, its own position counts again. It lies at the cup, so the hit
    // position 6 m away no longer matters.
    ball_->data.state = BallStateBase::State::Stop;
    EXPECT_NEAR(HoleMark::GetLocalBallDistanceReal(false), 0.0f, 1e-6f);
    EXPECT_EQ(HoleMark::GetLocalBallDistance(false), 0);
}

TEST_F(GreenHolesTest, TheSimpleFlagStepsAsideForAViewerAndWarnsWhenAskedBothWays) {
    SceneObject& object = Create("SimpleFlag");
    object.transform().SetPosition(Vector3(20, 0, 20));
    SceneObject& cloth = SceneObject::Create("Cloth", object.transform());
    auto& flag = object.AddComponent<HoleFlag>();
    flag.flag = &cloth;
    SceneObject& head = Create("Head");
    head.SetTag("MainCamera");
    head.transform().SetPosition(Vector3(30, 0, 20));
    // One frame lets the flag work out its raised position from where it stands. Here upPosition
    // is in world space, unlike the multi flag's, which is compared with the container's local
    // position.
    Step();
    EXPECT_EQ(flag.upPosition, Vector3(20, flag.maxLift, 20));
    flag.activeup = true;
    // Asking for both directions at once is contradictory; the update logs it and cancels the
    // lift.
    flag.activedown = true;
    flag.FixedUpdate();
    EXPECT_TRUE(log().Contains("Exception: flag down"));
    EXPECT_FALSE(flag.activeup);

    flag.activeup = true;
    flag.activedown = false;
    flag.FixedUpdate();
    EXPECT_GT(object.transform().position().y, 0.0f);
    // With the viewer 1.5 m to the side the flag does not sink step by step: a single update hides
    // the cloth, puts the flag back at its base and drops the lift.
    head.transform().SetPosition(Vector3(21.5f, 1.7f, 20));
    flag.FixedUpdate();
    EXPECT_FALSE(cloth.activeSelf());
    EXPECT_EQ(object.transform().position(), Vector3(20, 0, 20));
    EXPECT_FALSE(flag.activeup);
    flag.RestartActiveFlags();
    EXPECT_TRUE(flag.activedown);
}

TEST_F(GreenHolesTest, AHoleTileOfTheMenuShowsItsParAndDimsWhenOff) {
    SceneObject& tile = Create("Tile");
    auto& info = tile.AddComponent<HoleMiniInfo>();
    SceneObject& buttonObject = SceneObject::Create("Button", tile.transform());
    info.button = &buttonObject.AddComponent<engine::Button>();
    auto& image = buttonObject.AddComponent<engine::Image>();
    info.txtPar = &SceneObject::Create("Par", tile.transform()).AddComponent<engine::Text>();
    info.SetPar(4);
    EXPECT_EQ(info.txtPar->text(), "4");
    // Off comes first and on second, so the second pass shows that the full state returns. The
    // image is not handed to the tile; it sits on the button's object.
    for (const bool enable : {false, true}) {
        info.SetEnabled(enable);
        EXPECT_EQ(info.txtPar->gameObject().activeSelf(), enable);
        EXPECT_EQ(info.button->interactable(), enable);
        EXPECT_EQ(image.color(), Color(1, 1, 1, enable ? 1.0f : 0.5f));
    }
}

}  // namespace
