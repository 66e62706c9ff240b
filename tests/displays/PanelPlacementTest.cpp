#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "displays/PanelHide.h"
#include "displays/PanelSetter.h"
#include "displays/PlayPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/xr/Keyboard.h"
#include "platform/ObjectSelector.h"
#include "platform/VRController.h"
#include "platform/VRControllerDesktop.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "scenes/CourseGround.h"
#include "scenes/CourseLayers.h"
#include "scenes/PlayScreens.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

constexpr int kGroundLayer = 21;
constexpr int kSafeLayer = 22;

// A carrier standing on test ground: its foot runs from x - 1 to x + 1.
class PanelPlacementTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& carrier = Create("Carrier");
        setter_ = &carrier.AddComponent<PanelSetter>();
        setter_->terrainMask = 1 << kGroundLayer;
        setter_->safeZoneMask = 1 << kSafeLayer;
        for (float x : {-1.0f, 1.0f}) {
            engine::SceneObject& end = engine::SceneObject::Create("Foot", carrier.transform());
            end.transform().SetLocalPosition(Vector3(x, 0.0f, 0.0f));
            setter_->positionTests.emplace_back(&end.transform());
        }
    }
    // A block of ground whose top is at `top`, from x0 to x1 across and 40 m deep.
    engine::SceneObject& Ground(float x0, float x1, float top, int layer = kGroundLayer) {
        const float height = 2.0f;
        engine::SceneObject& block = Tarsel::Scenes::CourseGround(nullptr).Slab(
            "Ground" + std::to_string(++pieces_), "terrain", layer,
            Vector3((x0 + x1) * 0.5f, top - height * 0.5f, 0.0f), Vector3(x1 - x0, height, 40.0f),
            false);
        Step();
        return block;
    }
    Vector3 Carrier() const { return setter_->transform().position(); }
    void PutCarrier(const Vector3& at) { setter_->transform().SetPosition(at); }

    PanelSetter* setter_ = nullptr;
    int pieces_ = 0;
};

struct GroundCase {
    const char* what;
    float x0, x1, top;  // a raised block under the foot (top above the flat ground at 0)
    float y;            // where the carrier ends
};

// The carrier stands on flat ground at 0 and a raised block may rise under part of its foot:
// the highest intrusion lifts it, then the floor separation lowers it. Ten steps summed in
// single precision sample up to x = 0.8: the far end itself is never tested.
TEST_F(PanelPlacementTest, TheFootIsRaisedByTheGroundsIntrusionAndLoweredByTheSeparation) {
    const std::vector<GroundCase> cases = {
        {"flat", 0.0f, 0.0f, 0.0f, -0.5f},
        {"rising 1.2 in the middle", -0.3f, 0.3f, 1.2f, 0.7f},
        {"rising at the last sample", 0.75f, 0.85f, 1.2f, 0.7f},
        {"rising only beyond the last sample", 0.85f, 1.0f, 1.2f, -0.5f},
        {"lower than the foot", -1.5f, 1.5f, -0.4f, -0.5f},
    };
    Ground(-10.0f, 10.0f, 0.0f);
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* block = c.x1 > c.x0 ? &Ground(c.x0, c.x1, c.top) : nullptr;
        PutCarrier(Vector3(0.0f, 0.0f, 0.0f));
        setter_->setOverTerrain();
        EXPECT_NEAR(Carrier().y, c.y, 1e-4f);
        if (block != nullptr) {
            // The block goes again before the next case.
            engine::Destroy(*block);
            Step();
        }
    }
}

TEST_F(PanelPlacementTest, TheForcedRayStandsTheCarrierOnTheGroundFacingAlongTheLine) {
    Ground(-10.0f, 10.0f, 2.0f);
    setter_->_setPanelForced(Vector3(1.0f, 0.0f, 3.0f), Vector3(1.0f, 0.0f, 0.0f), 4.0f);
    EXPECT_NEAR(Carrier().x, 1.0f, 1e-4f) << "back at the player's side of the tested point";
    EXPECT_NEAR(Carrier().y, 1.5f, 1e-4f);
    EXPECT_NEAR(Carrier().z, 3.0f, 1e-4f);
    EXPECT_NEAR((setter_->transform().forward() - Vector3(1.0f, 0.0f, 0.0f)).magnitude(), 0.0f,
                1e-4f);
}

TEST_F(PanelPlacementTest, NoGroundLeavesTheCarrierWhereItWas) {
    PutCarrier(Vector3(4.0f, 3.0f, 2.0f));
    setter_->_setPanelForced(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Carrier(), Vector3(4.0f, 3.0f, 2.0f));
}

TEST_F(PanelPlacementTest, TheSearchNeedsASafeZoneOverTheGround) {
    Ground(-50.0f, 50.0f, 0.0f);
    PutCarrier(Vector3(4.0f, 3.0f, 2.0f));
    // Without any safe zone every distance from 13.7 down to 5 is refused.
    EXPECT_FALSE(setter_->_setPanel(Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Carrier(), Vector3(4.0f, 3.0f, 2.0f));
    setter_->panelDistance = 5.0f;
    EXPECT_FALSE(setter_->_setPanel(Vector3(1.0f, 0.0f, 0.0f))) << "nothing above the minimum";

    setter_->panelDistance = 13.7f;
    // A safe zone 8 to 9 m ahead of the carrier (the player's stand-in here).
    Ground(12.0f, 13.0f, 0.1f, kSafeLayer);
    EXPECT_TRUE(setter_->_setPanel(Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(Carrier().x, 4.0f, 1e-4f);
    EXPECT_NEAR(Carrier().y, -0.5f, 1e-4f);
}

// The target-shot and driving-range scenes stand their panel themselves.
TEST_F(PanelPlacementTest, TheRangesPlaceTheirOwnPanel) {
    for (ScoreType type : {ScoreType::Distance, ScoreType::Points}) {
        SCOPED_TRACE(engine::EnumName(type));
        ASSERT_TRUE(StartGame(MakeGame(type, GameMode::Practice)));
        Ground(-50.0f, 50.0f, 0.0f);
        PutCarrier(Vector3(4.0f, 3.0f, 2.0f));
        setter_->SetPanel(true, Vector3(0.0f, 0.0f, 0.0f));
        setter_->SetPanel(true, true);
        EXPECT_EQ(Carrier(), Vector3(4.0f, 3.0f, 2.0f));
    }
}

TEST_F(PanelPlacementTest, OnACourseThePanelStandsAtTheTargetAcrossTheLineToTheHole) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    const Vector3 hole = gm().hole->transform().position();
    const Vector3 target = hole - Vector3(0.0f, 0.0f, 100.0f);
    Tarsel::Scenes::CourseGround(nullptr).Slab("Fairway", "terrain", kGroundLayer,
                                               Vector3(target.x, target.y - 1.0f, target.z),
                                               Vector3(40, 2, 40), false);
    Step();
    setter_->SetPanel(false, target);
    EXPECT_NEAR(Carrier().x, target.x, 1e-3f);
    EXPECT_NEAR(Carrier().z, target.z, 1e-3f);
    EXPECT_NEAR(Carrier().y, target.y - 0.5f, 1e-3f);
    // Up × (towards the hole) for a right-handed player: the panel faces across the line.
    EXPECT_NEAR((setter_->transform().forward() - Vector3(1.0f, 0.0f, 0.0f)).magnitude(), 0.0f,
                1e-3f);
}

class PanelHideTest : public golftest::GameFixture {
protected:
    PanelHide& hide() { return *playPanel().GetComponent<PanelHide>(); }
    // Button Two is Y on the desktop: pressed in one frame, released in the next.
    void PressTwo() {
        engine::xr::CurrentKeyboard().SetKey(engine::xr::KeyCode::Y, true);
        Step();
        engine::xr::CurrentKeyboard().SetKey(engine::xr::KeyCode::Y, false);
        Step();
    }
};

TEST_F(PanelHideTest, ButtonTwoTogglesThePanelInARoundOnly) {
    VRController::SetImpl(std::make_unique<VRControllerDesktop>());
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    PanelHide& h = hide();
    ASSERT_TRUE(h.panel->activeSelf());
    PressTwo();
    EXPECT_FALSE(h.panelActive);
    EXPECT_FALSE(h.panel->activeSelf());
    EXPECT_TRUE(h.help->activeSelf());
    PressTwo();
    EXPECT_TRUE(h.panel->activeSelf());
    EXPECT_FALSE(h.help->activeSelf());

    gm().mainMenu = true;
    PressTwo();
    EXPECT_TRUE(h.panelActive) << "the main menu keeps its panel";
}

TEST_F(PanelHideTest, TheMenuStartAndTheLocalPlayersFinishedTargetBringThePanelBack) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    PanelHide& h = hide();
    h.TogglePanel();
    ASSERT_FALSE(h.panelActive);
    gameEvents().InvokeFinishedTarget();
    EXPECT_FALSE(h.panelActive) << "the hole is not finished";

    gameEvents().InvokeMenuStarted();
    EXPECT_TRUE(h.panelActive);

    // Disabled and enabled again (the panel closes under another menu), it still listens.
    h.TogglePanel();
    h.gameObject().SetActive(false);
    h.gameObject().SetActive(true);
    gameEvents().InvokeMenuStarted();
    EXPECT_TRUE(h.panelActive);
}

}  // namespace

namespace {

using engine::SceneObject;

// The game's own panel (the play panel's canvas, built by the game's builders) placed by the
// rig as a round places the player.
class PanelInPlayTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Tarsel::Scenes::CourseGround(nullptr).Slab(
            "Ground", "rough3", Tarsel::Scenes::CourseLayers::kSurface, Vector3(0.0f, -1.0f, 0.0f),
            Vector3(200.0f, 2.0f, 200.0f), false);
        SceneObject& eyes = SceneObject::Create("Eyes", rig().transform());
        eyes.SetTag(engine::Camera::kMainCameraTag);
        eyes.transform().SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
        eyes.AddComponent<engine::Camera>();
    }

    // A tree trunk of the course scenes standing at `at`.
    SceneObject& Trunk(const Vector3& at) {
        SceneObject& trunk = Tarsel::Scenes::CourseGround(nullptr).Slab(
            "Trunk" + std::to_string(++trunks_), "treeTrunk",
            Tarsel::Scenes::CourseLayers::kObstacle, at + Vector3(0.0f, 1.0f, 0.0f),
            Vector3(0.3f, 2.0f, 0.3f), false);
        trunk.AddComponent<engine::MeshRenderer>();
        return trunk;
    }
    static bool Shown(SceneObject& trunk) {
        return trunk.GetComponent<engine::MeshRenderer>()->enabled() &&
               trunk.GetComponent<engine::Collider>()->enabled();
    }

    int trunks_ = 0;
};

TEST_F(PanelInPlayTest, EachPlacementOfThePlayerStandsThePanelByHimAndClearsTheTreesBetween) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Practice)));
    ASSERT_TRUE(rig().panelSetter) << "the builder gives the rig the panel's placement";
    PanelSetter& setter = *rig().panelSetter;
    EXPECT_EQ(&setter.gameObject(), &playPanel().transform().parent()->gameObject())
        << "the carrier is the play panel's canvas";

    // The round's ready position, at the serve zone while the ball waits: the panel comes to
    // the player.
    const auto readyAt = [this](const Vector3& zone) {
        // The zone follows the ball once the rig stands at it: put it back each time.
        serveZone().transform().SetPosition(zone);
        rig().SetReadyPosition(true, nullptr);
    };
    readyAt(Vector3(20.0f, 0.0f, 30.0f));
    const Vector3 at = engine::Camera::main()->transform().position();
    ASSERT_LT(Vector3(at.x - 20.0f, 0.0f, at.z - 30.0f).magnitude(), 3.0f) << "at the zone";
    const Vector3 forward = rig().GetForward(true);
    EXPECT_NEAR(setter.transform().position().x, at.x, 1e-3f);
    EXPECT_NEAR(setter.transform().position().z, at.z, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(setter.transform().forward(), forward), 1.0f, 1e-4f);
    const Vector3 panel = playPanel().transform().position();
    EXPECT_NEAR(Vector3::Dot(panel - setter.transform().position(), forward),
                Tarsel::Scenes::kPanelStandOff, 1e-3f)
        << "the menus stand in front of their carrier";

    // A trunk between the eyes and the panel is cleared by the next placement; one behind the
    // player is left alone.
    SceneObject& between = Trunk(Vector3(at.x, 0.0f, at.z) + forward * 1.2f);
    SceneObject& behind = Trunk(Vector3(at.x, 0.0f, at.z) - forward * 8.0f);
    Step();
    readyAt(Vector3(20.0f, 0.0f, 30.0f));
    EXPECT_FALSE(between.GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(between.GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(Shown(behind));

    // Once the player stands elsewhere, the next placement gives the trunk back.
    readyAt(Vector3(-40.0f, 0.0f, -30.0f));
    ASSERT_GT((engine::Camera::main()->transform().position() - at).magnitude(), 30.0f);
    EXPECT_TRUE(Shown(between));
    EXPECT_TRUE(Shown(behind));
}

}  // namespace
