/*
 * Drives the developer panels through held buttons, pressed captions, sliders, number inputs and
 * keys, and checks the shown text together with the game value behind it. The first fixture gives
 * panels a bare world; the second starts rounds through GameFixture for panels that act on the
 * ball, the score or the cameras. Tests put objects and starting values in place first, then open
 * or load a panel, step frames and check. Graphics settings, the keyboard and the list of drawn
 * buttons are reached through static calls rather than through the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/xr/Keyboard.h"
#include "platform/Checkbox.h"
#include "platform/DebugPanel.h"
#include "platform/NumberInput.h"
#include "presentation/CameraDrone.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraType.h"
#include "presentation/DebugDroneCam.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TestScoreFinalGC.h"
#include "scenes/BroadcastCameras.h"
#include "scenes/ClubAssembly.h"
#include "scenes/CourseScenery.h"
#include "scenes/tuning/TuningScenes.h"
#include "shot/BallState.h"
#include "shot/ClubId.h"
#include "shot/DebugSwing.h"
#include "shot/PlayerOffset.h"
#include "shot/tuning/DebugCanvas.h"
#include "shot/tuning/DebugFloat.h"
#include "shot/tuning/DebugHit.h"
#include "shot/tuning/DebugPositions.h"
#include "shot/tuning/DebugSea.h"
#include "shot/tuning/TestShotBallParams.h"
#include "shot/tuning/TestShotPresets.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// For panels that need no running round; those that do use DebugPanelsInGame below.
class DebugPanels : public testing_support::WorldTest {
protected:
    // A +/- control over a plain value, with the values it showed.
    DebugFloat& Control() {
        // The control reaches its value only through these two functions, so the setter sees every
        // write and the test can count presses and repeats.
        auto& control = Create("Float").AddComponent<DebugFloat>();
        control.getter = [this] { return value_; };
        control.setter = [this](float v) {
            value_ = v;
            changes_.push_back(v);
            return true;
        };
        control.txtValue = &Create("Value").AddComponent<engine::Text>();
        return control;
    }

    float value_ = 0.0f;
    // In order of writing, the first press included, so the size is presses plus repeats.
    std::vector<float> changes_;
};

TEST_F(DebugPanels, HoldingPlusStepsOnceThenRepeatsFasterAfterASecond) {
    DebugFloat& control = Control();
    Step(1);
    control.PlusPressed();
    // The press itself steps at once, without waiting for a frame.
    EXPECT_EQ(changes_, std::vector<float>{1.0f});
    Step(49, 0.02f);  // 0.98 s held: no repeat yet
    EXPECT_EQ(changes_.size(), 1u);
    Step(1, 0.02f);  // 1 s: the first repeat, by the plain increment
    ASSERT_EQ(changes_.size(), 2u);
    EXPECT_FLOAT_EQ(changes_[1], 2.0f);
    // Each further repeat here adds a tenth more than the one before: 2 + 1.1 = 3.1, then 3.1 +
    // 1.21 = 4.31. The text shows no decimals, hence "4".
    Step(1, 0.05f);
    Step(1, 0.05f);
    ASSERT_EQ(changes_.size(), 4u);
    EXPECT_NEAR(changes_[2], 3.1f, 1e-4f);
    EXPECT_NEAR(changes_[3], 4.31f, 1e-4f);
    EXPECT_EQ(control.txtValue->text(), "4");
    control.Released();
    // Three seconds, well past the one-second wait, so a hold that was still active would show up
    // as more changes.
    Step(60, 0.05f);
    EXPECT_EQ(changes_.size(), 4u) << "releasing stops the repeats";
    // A new press starts again from the plain increment: 4.31 - 1 = 3.31, not a step of the grown
    // size.
    control.MinusPressed();
    EXPECT_NEAR(value_, 3.31f, 1e-4f);
}

TEST_F(DebugPanels, TheSwingReadoutsWriteOnlyToAPanelThatExists) {
    // No panel: the club's writes go nowhere.
    DebugSwing::SetError(3.0f);
    // Only two of the text fields are filled, so that a readout without a field can be tried as
    // well.
    auto& panel = Create("Swing").AddComponent<DebugSwing>();
    panel.txtError = &Create("Error").AddComponent<engine::Text>();
    panel.txtAttackAngle = &Create("Attack").AddComponent<engine::Text>();
    Step(1);
    // The setters are static and find the registered panel themselves; the value is written with
    // two decimals and a degree sign.
    DebugSwing::SetError(-2.345f);
    DebugSwing::SetAttackAngle(4.0f);
    DebugSwing::SetAngularSpeed(1.0f);  // no text of its own: nothing happens
    EXPECT_EQ(panel.txtError->text(), "-2.35º");
    EXPECT_EQ(panel.txtAttackAngle->text(), "4.00º");
    // A second panel must not take over the static instance, or the readouts would move away from
    // the panel in use.
    auto& second = Create("Swing2").AddComponent<DebugSwing>();
    static_cast<void>(second);
    Step(1);
    EXPECT_EQ(DebugSwing::instance(), &panel) << "the first panel keeps the readouts";
}

TEST_F(DebugPanels, TheHitSpeedReadsOutOfTenAndNoClubHasNoForce) {
    auto& canvas = Create("Canvas").AddComponent<DebugCanvas>();
    canvas.txtHitSpeed = &Create("HitSpeed").AddComponent<engine::Text>();
    canvas.SetHitSpeed(7.256f);
    EXPECT_EQ(canvas.txtHitSpeed->text(), "7.26 / 10");
    EXPECT_FLOAT_EQ(canvas.getForce(), 0.0f);
    // There is no club to take the force, yet the setter still returns true.
    EXPECT_TRUE(canvas.setForce(3.0f));
}

TEST_F(DebugPanels, TheBallPresetPagesStopAtTheirEnds) {
    auto& shots = Create("Shots").AddComponent<TestShotBallParams>();
    // Already on page 0, so going back must stay there rather than wrap to the last page.
    shots.PrevPage();
    EXPECT_EQ(shots.page, 0);
    shots.NextPage();
    shots.NextPage();
    shots.NextPage();
    // Three steps forward from page 0 would reach 3; the page stops at 2, the last index.
    EXPECT_EQ(shots.page, 2);
    Step(1);
    bool stimp = false;
    // The list is filled while a frame is drawn, which is why a step comes before it. The caption
    // must match letter for letter.
    for (const auto& button : engine::ImmediateGui::Drawn()) {
        stimp = stimp || button.caption == "Ball params: Stipmtmeter x3";
    }
    EXPECT_TRUE(stimp) << "the last page holds the stimpmeter rolls";
    // Set custom copies the last preset fired.
    shots.Fire(BallPresetPages()[1][5]);
    // The preset just fired comes from page 1 while page 2 is open, so the copy follows the last
    // shot and not the visible page. The press is handled in the frame stepped next.
    engine::ImmediateGui::Press("Set custom params");
    Step(1);
    EXPECT_EQ(shots.custom.name, "4710");
    EXPECT_FLOAT_EQ(shots.custom.angle, 36.9f);
}

TEST_F(DebugPanels, TheGamesDeveloperPanelHoldsEveryToolClosed) {
    DebugPanel& panel = Scenes::AddTuningPanels(scene());
    Step(1);
    // The names are compared in order, so adding, removing or moving a tool means changing the
    // list below too.
    std::vector<std::string> names;
    for (const auto& page : panel.panels) {
        EXPECT_FALSE(page->activeSelf()) << page->name();
        names.push_back(page->name());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "DebugWeather", "DebugPutt", "DebugCanvas", "DebugSwing", "DebugHit",
                  "DebugPositions", "DebugClubWind", "DebugSea", "TestShot", "TestShotClubParams",
                  "TestShotBallParams", "DebugGraphics", "VisibleZonesSettings", "TestConnection",
                  "TestStress", "TestDownloadManager", "DebugDroneCam", "TestScoreFinalGC"}));
    // The swing page was created closed, so its component has not registered itself as the
    // instance that the static setters write to.
    EXPECT_EQ(DebugSwing::instance(), nullptr) << "a closed panel shows no readouts";
}

TEST_F(DebugPanels, TheGraphicsAndZonePagesTuneTheDetailLevelAndTheCoursesZoneColours) {
    // Set before the page opens, because the page takes its first text from the current setting.
    engine::GraphicsSettings::SetLodBias(6.0f);
    DebugPanel& panel = Scenes::AddTuningPanels(scene());
    // Throws on an unknown name, so a renamed page fails the test with that name instead of
    // through a null reference.
    const auto page = [&](const std::string& name) -> engine::SceneObject& {
        for (const auto& p : panel.panels) {
            if (p->name() == name) {
                return *p;
            }
        }
        throw std::runtime_error("no page " + name);
    };
    engine::SceneObject& graphics = page("DebugGraphics");
    // Pages start closed; the step after opening lets the page fill its texts before they are
    // read.
    graphics.SetActive(true);
    Step();
    // Invokes the click event directly, so no pointer or laser has to hit the button.
    const auto press = [&](const char* name) {
        graphics.transform()
            .Find(name)
            ->gameObject()
            .GetComponent<engine::Button>()
            ->onClick.Invoke();
    };
    auto* lod = graphics.transform().Find("MaxLod")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(lod->text(), "6");
    // The first press goes from 6 to 7 and the second stays there, the upper limit. One press down
    // then gives 6, which shows that the step is a whole one.
    press("MaxLodUp");
    press("MaxLodUp");
    EXPECT_EQ(lod->text(), "7");
    EXPECT_FLOAT_EQ(engine::GraphicsSettings::lodBias(), 7.0f);
    press("MaxLodDown");
    EXPECT_FLOAT_EQ(engine::GraphicsSettings::lodBias(), 6.0f);

    // The zone page works on the very material the course scenes give their hazard zones.
    engine::SceneObject& zones = page("VisibleZonesSettings");
    zones.SetActive(true);
    Step();
    // A shared handle to the material, so the colour set by the slider can be read here without
    // fetching it again.
    const std::shared_ptr<engine::Material> hazard = Scenes::HazardZoneMaterial();
    auto* red = zones.transform().Find("HazardR")->gameObject().GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(red->value(), hazard->color().r * 255.0f);
    // The slider runs in 0 to 255 and the colour in 0 to 1: 51 / 255 = 0.2.
    red->SetValue(51.0f);
    EXPECT_NEAR(hazard->color().r, 0.2f, 1e-6f);
    EXPECT_EQ(
        zones.transform().Find("HazardRNumber")->gameObject().GetComponent<engine::Text>()->text(),
        "51");
}

TEST_F(DebugPanels, TheSeaPanelShowsAndSetsTheSeasLook) {
    // The panel is handed no reference to this object; Load has to find the sea in the scene.
    engine::SceneObject& sea = Create("water");
    sea.transform().SetPosition(engine::Vector3(0.0f, -1.5f, 0.0f));
    auto material = std::make_shared<engine::Material>("Sea");
    // Starting values that differ from each other, so an input filled from the wrong property
    // would be noticed.
    material->SetFloat(DebugSea::kBorderDepth, 250.0f);
    material->SetFloat(DebugSea::kSeaOpacity, 0.7f);
    sea.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    auto& panel = Create("Sea").AddComponent<DebugSea>();
    const auto input = [this](const char* name) {
        auto& in = Create(name).AddComponent<NumberInput>();
        // The range has to reach below zero for the sea level of -1.5.
        in.min = -1000.0f;
        in.max = 1000.0f;
        return &in;
    };
    panel.seaLevel = input("SeaLevel");
    panel.borderDepth = input("BorderDepth");
    panel.seaOpacity = input("SeaOpacity");
    // Called by hand after the inputs are assigned, since it fills them from the sea's height and
    // material.
    panel.Load();
    EXPECT_FLOAT_EQ(panel.seaLevel->value, -1.5f);
    EXPECT_FLOAT_EQ(panel.borderDepth->value, 0.25f) << "shown in thousandths";
    EXPECT_FLOAT_EQ(panel.seaOpacity->value, 0.7f);
    // The input's scale works both ways: 250 was shown as 0.25, and 0.5 is written as 500.
    panel.SetBorderDepth(0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat(DebugSea::kBorderDepth), 500.0f);
    panel.SetSeaLevel(-2.0f);
    EXPECT_FLOAT_EQ(sea.transform().position().y, -2.0f);
}

// The sea page's number controls change the sea's look and its check box switches the render
// pipeline's depth texture and shows its state; the built-in pipeline has no such switch.
TEST_F(DebugPanels, TheSeaPagesControlsChangeTheSeaAndItsCheckBoxThePipelinesDepthTexture) {
    // The depth texture switch belongs to this asset, so it is made current before the panels are
    // built and kept here to read the result.
    auto pipeline =
        std::make_shared<engine::RenderPipelineAsset>(engine::RenderPipelineAsset::Kind::Universal);
    engine::GraphicsSettings::SetRenderPipelineAsset(pipeline);
    DebugPanel& panel = Scenes::AddTuningPanels(scene());
    DebugSea* sea = nullptr;
    for (const auto& page : panel.panels) {
        if (page->name() == "DebugSea") {
            // The component can be fetched although its page is still closed.
            sea = page->GetComponent<DebugSea>();
        }
    }
    ASSERT_NE(sea, nullptr);
    ASSERT_TRUE(sea->depthTexture);
    // The page's number controls change the sea as they change.
    engine::SceneObject& water = Create("water");
    auto material = std::make_shared<engine::Material>("Sea");
    water.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    // The water was created after the panels, so the page has to look for it again before its
    // inputs have a material to change.
    sea->Load();
    struct Control {
        // A pointer to member lets one row name the input it tests, so the same loop body serves
        // them all.
        engine::Ref<NumberInput> DebugSea::*input;
        float value;
        const char* property;
        float expected;
    };
    for (const Control& c :
         {Control{&DebugSea::sandDistance, 12.5f, DebugSea::kSandDistance, 12.5f},
          Control{&DebugSea::causticsIntensity, 0.4f, DebugSea::kCaustics, 0.4f},
          Control{&DebugSea::seaOpacity, 0.3f, DebugSea::kSeaOpacity, 0.3f},
          Control{&DebugSea::borderDepth, 0.2f, DebugSea::kBorderDepth, 200.0f}}) {
        ASSERT_TRUE(sea->*c.input) << c.property;
        (sea->*c.input)->SetValue(c.value, true);
        // Three of the properties take the entered number as it is; the border depth is multiplied
        // by 1000, so 0.2 gives 200.
        EXPECT_NEAR(material->GetFloat(c.property), c.expected, 1e-3f) << c.property;
    }
    ASSERT_TRUE(sea->seaLevel);
    sea->seaLevel->SetValue(-3.0f, true);
    EXPECT_FLOAT_EQ(water.transform().position().y, -3.0f);
    EXPECT_TRUE(sea->depthTexture->value);
    // The box starts ticked, so each of these values is a real change. The last one leaves the
    // pipeline's switch off for the reload that follows.
    for (bool on : {false, true, false}) {
        sea->depthTexture->Check(on, true);
        EXPECT_EQ(pipeline->supportsCameraDepthTexture, on);
    }
    sea->Load();
    EXPECT_FALSE(sea->depthTexture->value) << "the box shows the pipeline's state";

    // A null asset selects the built-in pipeline.
    engine::GraphicsSettings::SetRenderPipelineAsset(nullptr);
    sea->depthTexture->Check(true, true);
    EXPECT_TRUE(log().Contains("DebugSea: the built-in pipeline has no depth texture switch"));
    // The box was ticked just above; loading clears it again, as there is no pipeline asset to
    // report the switch as on.
    sea->Load();
    EXPECT_FALSE(sea->depthTexture->value);
}

// The harness's positions and keys in a game.
class DebugPanelsInGame : public golftest::GameFixture {
protected:
    // A course game of `holes` holes (pars 4, 3, 5, 4 over and over) for `players` players.
    static std::shared_ptr<GameInfo> CourseOf(int holes, int players) {
        auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
        game->numPlayers = players;
        game->numHoles = holes;
        // Drops the holes that came with the made game, so the list agrees with `numHoles`.
        game->holesInfo.clear();
        constexpr int kPars[] = {4, 3, 5, 4};
        for (int hole = 1; hole <= holes; ++hole) {
            HolesInfo info;
            info.name = "Hole " + std::to_string(hole);
            info.holeNum = hole;
            // The pars repeat every four holes: hole 5 gives index (5 - 1) % 4 = 0, par 4 again.
            info.par = kPars[(hole - 1) % 4];
            info.handicap = hole;
            game->holesInfo.push_back(info);
        }
        return game;
    }
};

TEST_F(DebugPanelsInGame, ThePositionButtonsDropTheBallWithItsHitPositionSaved) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Practice)));
    engine::SceneObject& hole = Create("CurrentHole");
    hole.transform().SetPosition(engine::Vector3(3.0f, 1.0f, 40.0f));
    gm().hole = &hole;
    // A place unlike the hole's, so the saved hit position can be told from the new one.
    ball().transform().SetPosition(engine::Vector3(0.0f, 0.02f, 0.0f));
    ball().data.state = BallState::State::Stop;
    auto& positions = Create("Positions").AddComponent<DebugPositions>();
    // The ball is dropped half a metre above the hole, 1.0 + 0.5 = 1.5, and the place it left
    // becomes its hit position.
    positions.SimulateHole();
    EXPECT_EQ(ball().transform().position(), engine::Vector3(3.0f, 1.5f, 40.0f));
    EXPECT_EQ(ball().data.hitPosition, engine::Vector3(0.0f, 0.02f, 0.0f));
    positions.SimulateRough();
    EXPECT_EQ(ball().transform().position(), DebugPositions::kRough);

    // "h" logs where the ball is.
    Create("Hits").AddComponent<DebugHit>();
    engine::xr::CurrentKeyboard().SetKey(engine::xr::KeyCode::H, true);
    Step(2);
    engine::xr::CurrentKeyboard().SetKey(engine::xr::KeyCode::H, false);
    // The ball still lies where the rough button put it, so this line also fixes the numbers of
    // `kRough` to two decimals.
    EXPECT_TRUE(log().Contains("Testing: ballpos: (-99.70, 7.60, -4.10)"));
}

// The drone's page: opened, it binds the drone of the camera manager's drone slot, which fills
// every input with its own setting; each input then writes its setting back into the drone.
TEST_F(DebugPanelsInGame, TheDronePageShowsTheDronesSettingsAndEachInputWritesItsOwn) {
    engine::SceneObject& droneObject = Create("CameraDrone");
    Scenes::BuildDroneCamera(droneObject);
    auto* drone = droneObject.GetComponent<CameraDrone>();
    // The page looks for the drone in this slot when it opens, so it has to be filled before then.
    cameras().gameCameras[static_cast<std::size_t>(CameraType::Drone)] = &droneObject;
    // The five settings all differ, as do the values written later, so two inputs wired to each
    // other's setting would fail.
    drone->_takeOffTweenTime = 6.0f;
    drone->_droneTime = 10.0f;
    drone->_droneHeight = 55.0f;
    drone->_xRot = 60.0f;
    droneObject.GetComponent<engine::Camera>()->fieldOfView = 80.0f;

    DebugPanel& panel = Scenes::AddTuningPanels(scene());
    // Building the panels also hands the page to the player's anchor, from where the drone can
    // find it.
    ASSERT_TRUE(gm().playerOffset->debugDroneCam) << "the player's anchor holds the page";
    engine::SceneObject& page = *gm().playerOffset->debugDroneCam;
    EXPECT_EQ(page.name(), "DebugDroneCam");
    EXPECT_TRUE(std::any_of(panel.panels.begin(), panel.panels.end(), [&](const auto& held) {
        return held.get() == &page;
    })) << "a page of the developer panel";
    auto* debug = page.GetComponent<DebugDroneCam>();
    ASSERT_NE(debug, nullptr);
    EXPECT_FALSE(debug->_cameraDrone) << "bound only when the page opens";
    // Opening the page starts the binding; the step gives it a frame to complete and to fill the
    // inputs.
    page.SetActive(true);
    Step();
    EXPECT_EQ(debug->_cameraDrone.get(), drone);
    // The link runs both ways: the page writes into the drone, and the drone fills the page.
    EXPECT_EQ(drone->_debug.get(), debug) << "the drone took the player's page";

    struct Case {
        engine::Ref<NumberInput> input;
        float shown;
        float written;
        // Reads the live setting at each call, so the same row can be checked before and after the
        // write.
        std::function<float()> read;
    };
    // The names do not pair up one to one: the speed input shows and writes `_droneTime`, and the
    // inclination input `_xRot`.
    const std::vector<Case> cases = {
        {debug->_takeOffTweenTime, 6.0f, 7.5f, [&] { return drone->_takeOffTweenTime; }},
        {debug->_droneSpeed, 10.0f, 14.0f, [&] { return drone->_droneTime; }},
        {debug->_droneHeight, 55.0f, 90.0f, [&] { return drone->_droneHeight; }},
        {debug->_cameraInclination, 60.0f, 45.0f, [&] { return drone->_xRot; }},
        {debug->_cameraFOV, 80.0f, 70.0f,
         [&] { return droneObject.GetComponent<engine::Camera>()->fieldOfView; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.input);
        EXPECT_FLOAT_EQ(c.input->value, c.shown) << c.input->gameObject().name();
        // The text is compared in the input's own number format, so a changed format does not
        // break the test.
        EXPECT_EQ(c.input->txtValue->text(), engine::ToString(c.shown, c.input->format))
            << c.input->gameObject().name();
        // Filling an input also runs its write path, which must hand back the value unchanged, or
        // opening the page would alter the flight.
        EXPECT_FLOAT_EQ(c.read(), c.shown) << "pushing the value wrote back the same";
        c.input->SetValue(c.written, true);
        EXPECT_FLOAT_EQ(c.read(), c.written) << c.input->gameObject().name();
    }
    // The inputs the flight has no setting for change nothing.
    debug->_limitA->SetValue(3.0f, true);
    debug->_switchTargetLerpTime->SetValue(3.0f, true);
    // Still the value written by the first row of the loop.
    EXPECT_FLOAT_EQ(drone->_takeOffTweenTime, 7.5f);

    // Without a bound drone the inputs write nowhere.
    debug->_cameraDrone = nullptr;
    debug->_droneHeight->SetValue(20.0f, true);
    // The 90 written in the loop stays, so the 20 went nowhere.
    EXPECT_FLOAT_EQ(drone->_droneHeight, 90.0f);
}

// Throws when no caption matches exactly, so a renamed card stops the test and names itself.
const TestScoreFinalGC::Card& CardNamed(const std::string& caption) {
    for (const TestScoreFinalGC::Card& card : TestScoreFinalGC::Cards()) {
        if (card.caption == caption) {
            return card;
        }
    }
    throw std::runtime_error("no card " + caption);
}

// The final-score panel's cards: given only at the last hole of a game with the card's holes
// and players, where they fill every hole but the last; the round then ends with that hole.
TEST_F(DebugPanelsInGame, TheFinalScoreCardsFillTheHolesBeforeTheLastOfAMatchingGame) {
    struct Case {
        const char* card;
        // `at` counts holes from zero: 3 is the last of four and 8 the last of nine, while 2 is
        // one hole too early.
        int holes, players, at;
        bool applied;
        // The plain one-player card is one over par, 12 + 1 = 13. The hole-in-one card gives 11: 1
        // on the par 3 and 10 on the par 4 and par 5. A refused card leaves 0.
        std::vector<int> totals;  // gross strokes of the holes before the last, per player
    };
    // Pars 4 3 5 4 ...: 4 holes play 12 before the last; 9 holes play 32.
    const Case cases[] = {
        {"1 player, 4 holes", 4, 1, 3, true, {13}},
        {"1 player, 4 holes, hole in one", 4, 1, 3, true, {11}},
        {"2 players, 9 holes", 9, 2, 8, true, {34, 36}},
        {"2 players, 9 holes, tie", 9, 2, 8, true, {34, 34}},
        {"1 player, 4 holes", 4, 1, 2, false, {0}},   // not yet at the last hole
        {"1 player, 9 holes", 4, 1, 3, false, {0}},   // the game has 4 holes
        {"2 players, 9 holes", 9, 1, 8, false, {0}},  // and one player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " in a game of " + std::to_string(c.holes) +
                     " holes at hole " + std::to_string(c.at));
        ASSERT_TRUE(StartGame(CourseOf(c.holes, c.players)));
        auto* score = gm().GetScoreLogic<ScoreLogicGC>();
        ASSERT_NE(score, nullptr);
        // Jumps straight to the hole, leaving the earlier ones unplayed, so strokes counted there
        // can only come from the card.
        score->SetCurrentHole(c.at);
        // A refusal logged by an earlier case would otherwise be found again in this one.
        log().Clear();
        EXPECT_EQ(TestScoreFinalGC::Apply(CardNamed(c.card)), c.applied);
        // Only a refused card logs a reason, so the message must be absent when the card was
        // applied.
        EXPECT_EQ(log().Contains("TestScoreFinalGC: the "), !c.applied);
        for (int p = 0; p < c.players; ++p) {
            // The index stops at the last entry, so a list with one total can stand for several
            // players.
            EXPECT_EQ(score->GetTotalGross(p), c.totals[static_cast<std::size_t>(std::min(
                                                   p, static_cast<int>(c.totals.size()) - 1))])
                << "player " << p;
        }
        const bool ace = std::string(c.card).find("hole in one") != std::string::npos;
        // Holes count from zero here as well, so 1 is the second hole, the par 3.
        EXPECT_EQ(score->IsHoleInOne(1), c.applied && ace) << "the ace of the first par 3";
        // With one player a single stopped ball completes the last hole; a second player would
        // still have to play it.
        if (c.applied && c.players == 1) {
            // The card fills the holes before the last and must leave the round open.
            EXPECT_FALSE(score->IsFinished());
            // The last hole, holed in its par.
            score->SetCurrentHoleStroke(score->currentHolePar() - 1);
            // The stroke count was set to one below par, so this single hit brings it to par: 3 +
            // 1 = 4 on the fourth hole.
            gm().OnPlaceBall();
            gm().OnClubHit();
            // Set before the stop is reported, because the stop is where the round decides whether
            // the ball was holed.
            ball().data.atHole = true;
            gm().OnStopBall();
            EXPECT_TRUE(score->IsFinished());
            // Cleared so that the next case does not begin with a holed ball.
            ball().data.atHole = false;
        }
        // Leaves the round and gives the menu change some frames before the next case starts its
        // own game.
        gm().GoMainMenu();
        Step(20);
    }
}

// The panel's buttons: a card pressed on screen, the sets granted, the record logged.
TEST_F(DebugPanelsInGame, TheFinalScorePanelsButtonsActOnTheRunningGameAndThePlayer) {
    ASSERT_TRUE(StartGame(CourseOf(4, 1)));
    auto* score = gm().GetScoreLogic<ScoreLogicGC>();
    ASSERT_NE(score, nullptr);
    // The last of four holes, counted from zero; on an earlier one the card pressed below would be
    // refused.
    score->SetCurrentHole(3);
    Create("FinalScores").AddComponent<TestScoreFinalGC>();
    Step(1);
    std::vector<std::string> captions;
    for (const auto& button : engine::ImmediateGui::Drawn()) {
        captions.push_back(button.caption);
    }
    // A selection, not the full list. The 18-hole card is among them although this game has four,
    // so the cards are drawn whether they fit or not.
    for (const char* caption : {"1 player, 18 holes", "Give Veltro set", "Give Quorvel set",
                                "Save player", "Log player"}) {
        EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
    }
    engine::ImmediateGui::Press("1 player, 4 holes");
    Step(1);
    // Par 12 for the first three holes plus one, the same total as when the card is applied
    // without the button.
    EXPECT_EQ(score->GetTotalGross(0), 13);
    engine::ImmediateGui::Press("Log player");
    Step(1);
    EXPECT_TRUE(log().Contains("TestScoreFinalGC: player {"));
    // The text can be had without pressing the button; the quotes in the search make sure the key
    // itself is there.
    EXPECT_NE(TestScoreFinalGC::PlayerJson().find("\"Userid\""), std::string::npos);
}

// A run of the hit harness: "k" shows the screen camera at its spot looking at the panel and
// prepares the first state; its hit comes after the swing's delays, each stop of the ball
// prepares the next state 3 s later, and after the last one the camera goes away.
TEST_F(DebugPanelsInGame, TheHitHarnessRunsItsStatesUnderTheScreenCameraOneStopAfterAnother) {
    ClubSelector& hand =
        Scenes::BuildClubHand(Create("RightHandAnchor").transform(), ClubId::Drive);
    hand.isLocalPlayerClub = true;
    // The hand is in place before the round starts, so the harness has a club to swing.
    gm().clubSelector = &hand;
    // A ball that the club can launch, held in place by the test between the strokes.
    ball().gameObject().AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Practice)));
    engine::SceneObject& object = Create("Hits");
    // Kept inactive while its fields are filled, so the component starts only once the camera, the
    // panel and the list are set.
    object.SetActive(false);
    auto& hits = object.AddComponent<DebugHit>();
    hits.debugText = &Create("DebugText").AddComponent<engine::Text>();
    engine::SceneObject& camera = Create("ScreenCamera");
    // Starts hidden, so finding it active later shows that the run switched it on.
    camera.SetActive(false);
    hits.testCamera = &camera;
    hits.testCameraPosition = engine::Vector3(0.0f, 3.0f, -5.0f);
    engine::SceneObject& panel = Create("PanelObject");
    // Level with the camera's spot and 10 m ahead along +z, so a camera turned to the panel looks
    // straight forward.
    panel.transform().SetPosition(engine::Vector3(0.0f, 3.0f, 5.0f));
    hits.panelObject = &panel.transform();
    HitTestState state;
    state.speed = 40.0f;
    state.spin = 20.0f;
    // Two equal states are enough to see one follow the other and then the end of the run.
    hits.hitList = {state, state};
    object.SetActive(true);

    engine::xr::CurrentKeyboard().SetKey(engine::xr::KeyCode::K, true);
    Step(1);
    // Down for one frame only, so the key cannot start the run a second time.
    engine::xr::CurrentKeyboard().SetKey(engine::xr::KeyCode::K, false);
    ASSERT_TRUE(hits.running);
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_EQ(camera.transform().position(), hits.testCameraPosition);
    // A dot product above 0.999 allows about 2.5 degrees of error.
    EXPECT_GT(engine::Vector3::Dot(camera.transform().forward(), engine::Vector3::forward()),
              0.999f)
        << "looking at the panel";
    // Finding the text at position 0 means that it starts this way; the zoom value after it is
    // left open.
    EXPECT_EQ(hits.debugText->text().rfind("Camera 1    Shot 1    Zoom ", 0), 0u)
        << hits.debugText->text();
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        // The count starts at 1 for the first state, so it matches `n` until the next one is
        // prepared.
        EXPECT_EQ(hits.cameraCount, n);
        // The hit 4.5 s after the preparation.
        ASSERT_TRUE(RunUntil([&] { return ball().IsHit(); }, static_cast<int>(5.0f / kFrame)));
        // The kinematic ball will not come to rest by itself, so the test reports the stop. The
        // wait after it allows 6 s for the 1 + 3 s needed, and also ends when the run does, as
        // after the last state no higher count comes.
        ball().SetStateStop(false);
        // The round hears the stop a second later; the next state comes 3 s after that.
        ASSERT_TRUE(RunUntil([&] { return hits.cameraCount > n || !hits.running; },
                             static_cast<int>(6.0f / kFrame)));
    }
    EXPECT_FALSE(hits.running);
    EXPECT_FALSE(camera.activeSelf()) << "the run's end puts the screen camera away";
    // Back at the first state, so another press of the key would begin the list anew.
    EXPECT_EQ(hits.index, 0);
}

}  // namespace
