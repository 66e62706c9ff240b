/*
 * Feeds scripted button events and controller poses to the components that react to them, and
 * checks what they show, hide or click. The fixture installs a scripted runtime and a controller
 * implementation that reads it; a test queues presses and releases, then runs a frame for them to
 * be noticed. The order of queueing and stepping matters, because everything queued between two
 * Step calls belongs to the same frame. The panel tests reuse this fixture but work mainly through
 * the rotation of the controller relative to the head.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "platform/ActivatorButton.h"
#include "platform/ButtonEvent.h"
#include "platform/ButtonMainAction.h"
#include "platform/PortablePanel.h"
#include "platform/VRController.h"
#include "platform/VRControllerOculus.h"
#include "round/GolfManager.h"
#include "shot/ControllerSelector.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;
namespace mask = engine::xr::mask;

// Controller buttons from the scripted runtime, read on the active controller.
class ControllerButtonsTest : public testing_support::WorldTest {
protected:
    // Install takes ownership of the runtime, so the member is only a borrowed pointer used to
    // queue events. The cast is valid because the object just installed is a ScriptedRuntime.
    ControllerButtonsTest() {
        runtime = static_cast<engine::xr::ScriptedRuntime*>(
            &engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
        VRController::SetImpl(std::make_unique<VRControllerOculus>());
    }
    void Buttons(engine::xr::TimelineStep::Kind kind, std::uint32_t buttons) {
        engine::xr::TimelineStep step;
        step.kind = kind;
        // The tests rely on an event stamped with frame 0 being due already, so that it is picked
        // up by the very next Step however many frames have run.
        step.frame = 0;
        step.buttons = buttons;
        runtime->Add(step);
    }
    void Press(std::uint32_t buttons) { Buttons(engine::xr::TimelineStep::Kind::Press, buttons); }
    void Release(std::uint32_t buttons) {
        Buttons(engine::xr::TimelineStep::Kind::Release, buttons);
    }

    engine::xr::ScriptedRuntime* runtime = nullptr;
};

TEST_F(ControllerButtonsTest, ButtonEventTellsAReleaseBeforeAPressOfTheSameFrame) {
    auto& events = Create("Triggers").AddComponent<ButtonEvent>();
    std::vector<std::string> heard;
    events.onButtonUp.AddListener([&] { heard.push_back("up"); });
    events.onButtonDown.AddListener([&] { heard.push_back("down"); });
    Press(mask::PrimaryHandTrigger);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down"}));
    heard.clear();
    // One hand lets go while the other presses, both within one frame. The listeners append to a
    // shared vector, so the comparison checks the order of the two calls as well as their number.
    Release(mask::PrimaryHandTrigger);
    Press(mask::SecondaryHandTrigger);
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"up", "down"}));
    heard.clear();
    Press(mask::One);  // not one of its buttons
    Step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ControllerButtonsTest, ActivatorShowsWhileHeldOrTogglesAtEachRelease) {
    struct Case {
        bool holdToEnable;
        bool enableAtStart;
        // Active after: start, press, release, press, release.
        std::vector<bool> shown;
    };
    // In hold mode the target is visible exactly while the trigger is down. In toggle mode a press
    // changes nothing and each release flips the state: starting shown, the first release hides it
    // and the second brings it back.
    for (const Case& c : {Case{true, false, {false, true, false, true, false}},
                          Case{false, true, {true, true, false, false, true}}}) {
        SCOPED_TRACE(c.holdToEnable);
        SceneObject& target = Create("Target");
        auto& activator = Create("Activator").AddComponent<ActivatorButton>();
        activator.holdToEnable = c.holdToEnable;
        activator.enableAtStart = c.enableAtStart;
        activator.SetActivatingObject(&target);
        Step();
        std::vector<bool> shown = {target.activeSelf()};
        for (int i = 0; i < 2; ++i) {
            Press(mask::PrimaryHandTrigger);
            Step();
            shown.push_back(target.activeSelf());
            Release(mask::PrimaryHandTrigger);
            Step();
            shown.push_back(target.activeSelf());
        }
        EXPECT_EQ(shown, c.shown);
        // The scripted runtime is shared by both cases, so the first activator is switched off to
        // keep it from reacting to the second case's presses.
        activator.gameObject().SetActive(false);
    }
}

TEST_F(ControllerButtonsTest, IndexTriggerClicksThePanelsMainActionUnlessTheLaserIsOnAPanel) {
    auto& gm = Create("Managers").AddComponent<GolfManager>();
    SceneObject& hand = Create("Controller");
    auto& selector = hand.AddComponent<ControllerSelector>();
    // The mask has only bit 5 set, which matches the layer given to the board further down; a
    // collider on another layer would not count as a panel.
    selector.uiLayerMask = 1 << 5;
    gm.controller = &selector;
    SceneObject& panel = Create("ResultPanel");
    auto& button = panel.AddComponent<engine::Button>();
    panel.AddComponent<ButtonMainAction>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Step();
    Press(mask::PrimaryIndexTrigger);
    Step();
    EXPECT_EQ(clicks, 0);  // on release only
    Release(mask::PrimaryIndexTrigger);
    Step();
    EXPECT_EQ(clicks, 1);

    // The hand was never moved, so it sits at the origin facing +z and its laser meets the board 2
    // m ahead. The same press and release that clicked before must now leave the count at 1.
    SceneObject& board = Create("Board");
    board.SetLayer(5);
    board.transform().SetPosition(Vector3(0, 0, 2));
    board.AddComponent<engine::BoxCollider>();
    Press(mask::SecondaryIndexTrigger);
    Step();
    Release(mask::SecondaryIndexTrigger);
    Step();
    EXPECT_EQ(clicks, 1);
}

// The head at 1.6 m looking along +z and the controller 0.4 m in front of it, lower; the
// controller's face (its up axis) turned so that the alignment -up·forward is `align`.
class PortablePanelTest : public ControllerButtonsTest {
protected:
    void SetUp() override {
        SceneObject& headObject = Create("Head");
        headObject.transform().SetPosition(Vector3(0, 1.6f, 0));
        SceneObject& controllerObject = Create("Controller");
        controllerObject.transform().SetPosition(Vector3(0, 1.2f, 0.4f));
        // The panel is a child of the controller and so moves with it, while the camera, screen
        // and light are separate objects that it reaches through pointers.
        SceneObject& panelObject = SceneObject::Create("Panel", controllerObject.transform());
        panel = &panelObject.AddComponent<PortablePanel>();
        panel->head = &headObject.transform();
        panel->controller = &controllerObject.transform();
        panel->panelCamera = &Create("PanelCamera");
        panel->screen = &Create("Screen");
        panel->_light = &Create("Light").AddComponent<engine::MeshRenderer>();
        Align(0.0f);
    }
    void Align(float align, float upSign = 1.0f) {
        // The vector has unit length for any align from -1 to 1; beyond that the square root has
        // no real value. With align 0.8 it is (0, 0.6, -0.8), whose dot product with the forward
        // axis (0, 0, 1) is -0.8, so the negated product is 0.8. A negative upSign flips the
        // height and keeps the alignment.
        const Vector3 up(0.0f, upSign * std::sqrt(1.0f - align * align), -align);
        panel->controller->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), up));
    }
    // Frames last exactly one step of the panel's own animation, so a frame count can be read as a
    // step count.
    void Frames(int n) { Step(n, PortablePanel::kStepSeconds); }

    PortablePanel* panel = nullptr;
};

TEST_F(PortablePanelTest, OpensFullyInAHundredStepsAndClosesBelowTheLowerThreshold) {
    Frames(1);
    EXPECT_EQ(panel->transform().localScale(), Vector3(0.1f, 0.05f, 1.0f));
    Frames(1);
    EXPECT_FALSE(panel->screen->activeSelf());  // folded at the start
    Align(0.8f);
    Frames(1);
    EXPECT_TRUE(panel->screen->activeSelf());
    EXPECT_TRUE(panel->panelCamera->activeSelf());
    // A hundred frames after the turn t is still short of 1, and two more complete it. The end is
    // then compared at exactly 1, so t must not run past it.
    Frames(99);
    EXPECT_LT(panel->t, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(panel->t, 1.0f);
    const Vector3 open = panel->transform().localScale();
    // The expected width works out to about 1.0032, so the fully open panel ends slightly wider
    // than 1 while its height settles at 1.
    EXPECT_NEAR(open.x, 1.1f - (1.0488f - 1.36f) * (1.0488f - 1.36f), 1e-4f);
    EXPECT_NEAR(open.y, 1.0f, 1e-4f);
    EXPECT_EQ(panel->_light->material()->GetColor("_BaseColor"), engine::Color(0, 0, 0, 1));

    Align(0.6f);  // between the thresholds: stays open
    Frames(20);
    EXPECT_FLOAT_EQ(panel->t, 1.0f);
    Align(0.4f);
    // Folding takes about as long as opening, and the screen and its camera stay on until it ends:
    // after 60 frames they are still active, after 110 t is 0 and both are off.
    Frames(60);
    EXPECT_TRUE(panel->screen->activeSelf());
    EXPECT_GT(panel->t, 0.0f);
    Frames(50);
    EXPECT_FLOAT_EQ(panel->t, 0.0f);
    EXPECT_FALSE(panel->screen->activeSelf());
    EXPECT_FALSE(panel->panelCamera->activeSelf());
}

TEST_F(PortablePanelTest, TurningAwayWhileOpeningFoldsAtTheOpeningSpeed) {
    Frames(2);
    Align(0.8f);
    Frames(30);  // t about 0.3
    const float t = panel->t;
    Align(0.2f);
    Frames(10);
    // Ten steps of 0.01 take t from about 0.3 to about 0.2; the tolerance allows for roughly one
    // step more or less.
    EXPECT_NEAR(panel->t, t - 0.1f, 0.011f);  // one chain: 0.01 a step, not twice that
}

TEST_F(PortablePanelTest, FaceTurnedFromTheEyesDoesNotOpen) {
    Frames(2);
    // Aligned with the view, beside the head, but its face turned down and away from the eyes.
    panel->controller->SetPosition(Vector3(0, 1.2f, -0.2f));
    // From here the head lies in direction (0, 0.4, 0.2), and the face (0, -0.6, -0.8) gives a dot
    // product of -0.4, pointing away. In the usual place in front of the head the direction is (0,
    // 0.4, -0.4) and the same face gives +0.08, still towards the eyes, which is why the
    // controller is moved first.
    Align(0.8f, -1.0f);
    Frames(5);
    EXPECT_FALSE(panel->screen->activeSelf());
}

}  // namespace
