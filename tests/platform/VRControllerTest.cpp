/*
 * Checks the static VRController facade with each implementation that can stand behind it, along
 * with the helpers, the emulator and the initializer. A test installs an implementation with
 * SetImpl, and a helper where handedness or the model matters, then feeds input through the
 * simulated keyboard or a scripted runtime. Input takes effect on the next Step, after which the
 * facade is queried. The XRI implementation needs UpdateInputState as well before it reports a
 * button going down or up. Facade, runtime and keyboard are shared global state, so each test sets
 * up what it relies on before querying.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/xr/Keyboard.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "platform/ControllerEmulator.h"
#include "platform/VRController.h"
#include "platform/VRControllerDesktop.h"
#include "platform/VRControllerDummy.h"
#include "platform/VRControllerHelperDesktop.h"
#include "platform/VRControllerHelperOculus.h"
#include "platform/VRControllerOculus.h"
#include "platform/VRControllerXRI.h"
#include "platform/VRInitializerOculus.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::xr::KeyCode;
using engine::xr::mask::Active;

class VRControllerTest : public testing_support::WorldTest {
protected:
    // Install takes ownership and returns the runtime as its base type. The cast back is valid
    // because the object was created as a ScriptedRuntime in the same expression. The reference is
    // good only while this runtime stays installed.
    engine::xr::ScriptedRuntime& Scripted() {
        return static_cast<engine::xr::ScriptedRuntime&>(
            engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
    }
    // Queues a change and returns; nothing reads as pressed until the world steps. Virtual and raw
    // masks are separate, so a test can script one and leave the other at 0. A release names the
    // same buttons as the press it ends.
    void Press(engine::xr::ScriptedRuntime& runtime, std::uint32_t buttons, std::uint32_t raw = 0,
               bool release = false) {
        engine::xr::TimelineStep s;
        s.kind = release ? engine::xr::TimelineStep::Kind::Release
                         : engine::xr::TimelineStep::Kind::Press;
        s.buttons = buttons;
        s.rawButtons = raw;
        runtime.Add(s);
    }
};

struct KeyCase {
    KeyCode key;
    VRButton button;
    RawButton raw;  // None: the button has no raw twin on a key
};

class DesktopKeyMap : public VRControllerTest, public testing::WithParamInterface<KeyCase> {};

// Follows one key through four frames: pressed, held, released, idle. Down is true only in the
// first and up only in the third, while Get follows the key itself.
TEST_P(DesktopKeyMap, AKeyHoldsItsButtonsAndIsDownAndUpForOneFrame) {
    VRController::SetImpl(std::make_unique<VRControllerDesktop>());
    const KeyCase& c = GetParam();
    engine::xr::CurrentKeyboard().SetKey(c.key, true);
    Step();
    // Asked once for the right hand and once for the active controller, as a key belongs to no
    // particular hand.
    EXPECT_TRUE(VRController::Get(c.button, Controller::RTouch));
    EXPECT_TRUE(VRController::GetDown(c.button, Controller::Active));
    // Start has a key only as a virtual button, so its case skips the raw query.
    if (c.raw != RawButton::None) {
        EXPECT_TRUE(VRController::Get(c.raw, Controller::Active));
    }
    // Any never answers on the keyboard.
    EXPECT_FALSE(VRController::Get(VRButton::Any, Controller::Active));
    EXPECT_FALSE(VRController::Get(RawButton::Any, Controller::Active));
    Step();
    EXPECT_FALSE(VRController::GetDown(c.button, Controller::Active));
    engine::xr::CurrentKeyboard().SetKey(c.key, false);
    Step();
    EXPECT_TRUE(VRController::GetUp(c.button, Controller::Active));
    EXPECT_FALSE(VRController::GetUp(VRButton::Any, Controller::Active));
    EXPECT_FALSE(VRController::Get(c.button, Controller::Active));
    Step();
    EXPECT_FALSE(VRController::GetUp(c.button, Controller::Active));
}

// The primary triggers pair with the raw left ones and the secondary triggers with the raw right
// ones, whatever the handedness.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, DesktopKeyMap,
    testing::Values(KeyCase{KeyCode::T, VRButton::One, RawButton::A},
                    KeyCase{KeyCode::Y, VRButton::Two, RawButton::B},
                    KeyCase{KeyCode::U, VRButton::Three, RawButton::X},
                    KeyCase{KeyCode::I, VRButton::Four, RawButton::Y},
                    KeyCase{KeyCode::H, VRButton::PrimaryIndexTrigger, RawButton::LIndexTrigger},
                    KeyCase{KeyCode::K, VRButton::PrimaryHandTrigger, RawButton::LHandTrigger},
                    KeyCase{KeyCode::G, VRButton::SecondaryIndexTrigger, RawButton::RIndexTrigger},
                    KeyCase{KeyCode::J, VRButton::SecondaryHandTrigger, RawButton::RHandTrigger},
                    KeyCase{KeyCode::Escape, VRButton::Back, RawButton::Back},
                    KeyCase{KeyCode::Keypad0, VRButton::Start, RawButton::None}));

// A button missing from the key table falls back to its own mask value, used as a key code. The
// virtual Start has a key, Keypad0 in the table above, but the raw Start has none and gives its
// mask.
TEST_F(VRControllerTest, ButtonsWithoutAKeyAskTheirMaskValueAsKeyCode) {
    EXPECT_EQ(VRControllerDesktop::KeyCodeOf(VRButton::DpadUp), 0x10);
    EXPECT_EQ(VRControllerDesktop::KeyCodeOf(RawButton::Start), 0x100000);
    EXPECT_EQ(VRControllerDesktop::KeyCodeOf(VRButton::Start), 256);
}

TEST_F(VRControllerTest, TheHeadsetControllerAnswersForTheActiveControllerWhateverIsAsked) {
    auto& runtime = Scripted();
    VRController::SetImpl(std::make_unique<VRControllerOculus>());
    // Only the virtual button is scripted, yet the raw A reads as held below too.
    Press(runtime, static_cast<std::uint32_t>(VRButton::One));
    engine::xr::TimelineStep axis;
    axis.kind = engine::xr::TimelineStep::Kind::Axis;
    axis.axis = engine::xr::mask::AxisSecondaryIndexTrigger;
    axis.value = 0.75f;
    runtime.Add(axis);
    Step();
    // The left controller gets the same answers as the right one, though the active controller is
    // the right: this implementation disregards the argument for buttons and axes.
    for (Controller c : {Controller::RTouch, Controller::LTouch, Controller::Active}) {
        EXPECT_TRUE(VRController::Get(VRButton::One, c));
        EXPECT_TRUE(VRController::GetDown(VRButton::One, c));
        EXPECT_TRUE(VRController::Get(RawButton::A, c));
    }
    EXPECT_EQ(VRController::Get(Axis1D::SecondaryIndexTrigger, Controller::LTouch), 0.75f);
    EXPECT_EQ(VRController::GetSecondaryIndexTriggerValue(), 0.75f);
    EXPECT_EQ(VRController::GetPrimaryIndexTriggerValue(), 0.0f);
    EXPECT_EQ(VRController::GetActiveController(), Controller::RTouch);
    // The second argument is the amplitude: 1.5 is cut to 1. Active resolves to the right hand,
    // where the result is read.
    VRController::SetControllerVibration(0.5f, 1.5f, Controller::Active);
    EXPECT_EQ(runtime.vibration(engine::xr::Node::RightHand).amplitude, 1.0f);
}

TEST_F(VRControllerTest, TheDummyReadsMinusOneOnAxesAndIsConnected) {
    auto dummy = std::make_unique<VRControllerDummy>();
    // Bound before the move, since the unique_ptr is empty afterwards. The object itself stays
    // where it is, owned by the facade, so the reference remains valid.
    VRControllerDummy& d = *dummy;
    VRController::SetImpl(std::move(dummy));
    // An axis gives -1 here, a value outside the 0 to 1 of a trigger, so callers must not take it
    // for a resting trigger.
    EXPECT_EQ(VRController::Get(Axis1D::PrimaryIndexTrigger, Controller::Active), -1.0f);
    EXPECT_EQ(VRController::GetLocalControllerVelocity(Controller::RTouch), engine::Vector3());
    EXPECT_EQ(VRController::GetActiveController(), Controller::None);
    EXPECT_TRUE(d.IsConnected());
    EXPECT_EQ(d.GetModel(), 2);
}

TEST_F(VRControllerTest, TheFacadeUsesTheRigsControllerObjectOnlyWhileItLives) {
    // Without a helper the facade still has an answer: connected, model 0.
    EXPECT_TRUE(VRController::IsConnected());
    EXPECT_EQ(VRController::GetModel(), 0);
    engine::SceneObject& controller = Create("Controller");
    auto& helper = controller.AddComponent<VRControllerHelperDesktop>();
    VRController::SetHelper(&helper);
    // Handedness is kept by the helper; the facade only passes it on.
    VRController::SetLeftHanded(true);
    EXPECT_TRUE(helper.IsLeftHanded());
    EXPECT_EQ(VRController::GetModel(), 2);
    engine::Destroy(controller);
    // Carries out the destruction at once. The facade must then give null instead of a dangling
    // pointer and return to its answers without a helper.
    world().FlushDestroyed();
    EXPECT_EQ(VRController::helper(), nullptr);
    EXPECT_TRUE(VRController::IsConnected());
}

struct HeadsetModel {
    engine::xr::HeadsetType type;
    int model;
};

class HeadsetModels : public VRControllerTest, public testing::WithParamInterface<HeadsetModel> {};

// A runtime reporting a given headset.
class TypedRuntime : public engine::xr::ScriptedRuntime {
public:
    // The field belongs to the base class, so it is assigned in the body, not in the initializer
    // list. The type is thus fixed before the runtime is installed.
    explicit TypedRuntime(engine::xr::HeadsetType type) { headsetType_ = type; }
};

TEST_P(HeadsetModels, TheHeadsetHelperGivesTheModelOfTheHeadsetType) {
    // Installed before the helper is created, so the helper finds this headset whenever it asks.
    engine::xr::Install(std::make_unique<TypedRuntime>(GetParam().type));
    auto& helper = Create("Controller").AddComponent<VRControllerHelperOculus>();
    EXPECT_EQ(helper.GetModel(), GetParam().model);
}

// A headset used over a link gives the same model as the headset alone, and a type outside the
// known ones gives 0.
INSTANTIATE_TEST_SUITE_P(Models, HeadsetModels,
                         testing::Values(HeadsetModel{engine::xr::HeadsetType::Quest, 1},
                                         HeadsetModel{engine::xr::HeadsetType::LinkQuest, 1},
                                         HeadsetModel{engine::xr::HeadsetType::Quest2, 2},
                                         HeadsetModel{engine::xr::HeadsetType::LinkQuest2, 2},
                                         HeadsetModel{engine::xr::HeadsetType::Other, 0}));

TEST_F(VRControllerTest, TheHeadsetHelperCountsAControllerConnectedWithoutFocusOrWhileHidden) {
    auto& runtime = Scripted();
    engine::SceneObject& controller = Create("Controller");
    auto& model = controller.AddComponent<engine::xr::ControllerModel>();
    auto& helper = controller.AddComponent<VRControllerHelperOculus>();
    helper.helper = &model;
    // Only the left controller is connected, so the answer turns on the hand the helper stands
    // for, which is the right one until SetLeftHanded.
    runtime.SetConnectedControllers(engine::xr::mask::LTouch);
    EXPECT_FALSE(helper.IsConnected());
    helper.SetLeftHanded(true);
    EXPECT_TRUE(helper.IsConnected());
    // Back to the hand that is not connected, so the true below can come only from the lost focus.
    helper.SetLeftHanded(false);
    runtime.SetInputFocus(false);
    EXPECT_TRUE(helper.IsConnected());
    // Focus is restored first, so that the inactive object alone accounts for the last answer.
    runtime.SetInputFocus(true);
    controller.SetActive(false);
    EXPECT_TRUE(helper.IsConnected());
}

class XRIControllerTest : public VRControllerTest {
protected:
    // The raw pointers do not own anything. xri_ is taken before the move because the facade has
    // no call for UpdateInputState here; it is valid as long as the facade keeps this
    // implementation. The helper supplies the handedness that decides which hand Active means.
    void SetUp() override {
        runtime_ = &Scripted();
        auto xri = std::make_unique<VRControllerXRI>();
        xri_ = xri.get();
        VRController::SetImpl(std::move(xri));
        auto& controller = Create("Controller");
        helper_ = &controller.AddComponent<VRControllerHelperDesktop>();
        VRController::SetHelper(helper_);
    }
    engine::xr::ScriptedRuntime* runtime_ = nullptr;
    VRControllerXRI* xri_ = nullptr;
    VRControllerHelperDesktop* helper_ = nullptr;
};

TEST_F(XRIControllerTest, LeftHandedTheActiveControllerReadsTheLeftMaps) {
    helper_->SetLeftHanded(true);
    // Pressed as a raw button only; the virtual Three is found through the left hand's map.
    Press(*runtime_, 0, static_cast<std::uint32_t>(RawButton::X));
    Step();
    // The primary button of the left hand is Three; One is not on its map.
    EXPECT_FALSE(VRController::Get(VRButton::One, Controller::Active));
    EXPECT_TRUE(VRController::Get(VRButton::Three, Controller::Active));
    EXPECT_TRUE(VRController::Get(VRButton::Any, Controller::Active));
    EXPECT_EQ(VRController::GetActiveController(), Controller::LTouch);
    // No step follows: handedness is looked up at each query, so Active means the right hand at
    // once, and the right map holds nothing that is pressed.
    helper_->SetLeftHanded(false);
    EXPECT_FALSE(VRController::Get(VRButton::Three, Controller::Active));
    EXPECT_FALSE(VRController::Get(VRButton::Any, Controller::Active));
    // Raw buttons ignore the controller argument: X is a left button but answers for RTouch, and
    // Any answers even for None.
    EXPECT_TRUE(VRController::Get(RawButton::X, Controller::RTouch));
    EXPECT_TRUE(VRController::Get(RawButton::Any, Controller::None));
}

// Get reads the present state, whereas down and up come from comparing the states taken by two
// successive calls of UpdateInputState. Until that call the press below is held but not down.
TEST_F(XRIControllerTest, DownAndUpNeedTheFrameUpdateAndLastOneFrame) {
    Press(*runtime_, static_cast<std::uint32_t>(VRButton::SecondaryIndexTrigger));
    Step();
    EXPECT_TRUE(VRController::Get(VRButton::SecondaryIndexTrigger, Controller::Active));
    EXPECT_FALSE(VRController::GetDown(VRButton::SecondaryIndexTrigger, Controller::Active));
    xri_->UpdateInputState();
    EXPECT_TRUE(VRController::GetDown(VRButton::SecondaryIndexTrigger, Controller::Active));
    EXPECT_TRUE(VRController::GetDown(VRButton::Any, Controller::RTouch));
    // The button is on the right map, so the left controller does not report it.
    EXPECT_FALSE(VRController::GetDown(VRButton::SecondaryIndexTrigger, Controller::LTouch));
    // A second update without a step finds the button held both times and ends the down state. It
    // lasts from one update to the next, so calling this twice in a frame would lose presses.
    xri_->UpdateInputState();
    EXPECT_FALSE(VRController::GetDown(VRButton::SecondaryIndexTrigger, Controller::Active));
    Press(*runtime_, static_cast<std::uint32_t>(VRButton::SecondaryIndexTrigger), 0, true);
    Step();
    xri_->UpdateInputState();
    EXPECT_TRUE(VRController::GetUp(VRButton::SecondaryIndexTrigger, Controller::Active));
    // Not on the right map: never down or up.
    EXPECT_FALSE(VRController::GetUp(VRButton::Three, Controller::RTouch));
}

TEST_F(XRIControllerTest, AxesMotionAndImpulsesComeFromTheHandDevices) {
    engine::xr::TimelineStep grip;
    grip.kind = engine::xr::TimelineStep::Kind::Axis;
    grip.axis = engine::xr::mask::AxisPrimaryHandTrigger;
    grip.value = 0.4f;
    runtime_->Add(grip);
    engine::xr::MotionSegment line;
    line.kind = engine::xr::MotionSegment::Kind::Linear;
    // One unit along z in 0.5 s makes 2 units per second, the velocity expected below. Two steps
    // are well inside that time, so the hand is still moving when read.
    line.to.position = engine::Vector3(0.0f, 0.0f, 1.0f);
    line.duration = 0.5;
    runtime_->Move(engine::xr::Node::LeftHand, {line});
    Step(2);
    EXPECT_EQ(VRController::Get(Axis1D::PrimaryHandTrigger, Controller::LTouch), 0.4f);
    // The right hand's maps have no primary axis.
    EXPECT_EQ(VRController::GetPrimaryIndexTriggerValue(), 0.0f);
    EXPECT_NEAR(VRController::GetLocalControllerVelocity(Controller::LTouch).z, 2.0f, 1e-4f);
    // Touch yields a zero velocity even though the left hand is moving; only a query for that hand
    // finds it.
    EXPECT_EQ(VRController::GetLocalControllerVelocity(Controller::Touch), engine::Vector3());
    EXPECT_EQ(VRController::GetPrimaryStickValues(), engine::Vector2());
    // The amplitude of 3 is cut to 1.
    VRController::SetControllerVibration(320.0f, 3.0f, Controller::LTouch);
    const auto impulse = runtime_->lastImpulse(engine::xr::Node::LeftHand);
    EXPECT_EQ(impulse.amplitude, 1.0f);
    EXPECT_EQ(impulse.duration, 2.0f);
    // A disconnected hand reads nothing.
    runtime_->SetConnectedControllers(engine::xr::mask::RTouch);
    // Read without another step: the connection is checked at each query, so the earlier speed and
    // grip are not reported from memory.
    EXPECT_EQ(VRController::GetLocalControllerVelocity(Controller::LTouch), engine::Vector3());
    EXPECT_EQ(VRController::Get(Axis1D::PrimaryHandTrigger, Controller::LTouch), 0.0f);
}

}  // namespace

namespace {

using Tarsel::ControllerEmulator;

struct Steer {
    const char* name;
    bool enable;
    bool roll;
    engine::Vector2 mouse;
    engine::Vector3 euler;  // the object's local angles after the frame
};

class ControllerSteering : public VRControllerTest, public testing::WithParamInterface<Steer> {};

TEST_P(ControllerSteering, TheMouseTurnsTheControllerInTheEditorWhileTheHotkeyIsHeld) {
    // Set before the emulator is created, because mouse steering belongs to the editor; in this
    // mode the emulator does not ride an anchor.
    engine::Application::SetRunMode(engine::RunMode::Editor);
    auto& emulator = Create("Controller").AddComponent<ControllerEmulator>();
    emulator.speed = 2.0f;
    Step();
    auto& keys = engine::xr::CurrentKeyboard();
    keys.SetKey(KeyCode::Z, GetParam().enable);
    keys.SetKey(KeyCode::Mouse2, GetParam().roll);
    // Key states and mouse travel are both given before the step, which turns them into one frame
    // of rotation.
    keys.MoveMouse(GetParam().mouse);
    Step();
    const engine::Vector3 e = emulator.transform().localEulerAngles();
    EXPECT_NEAR(e.x, GetParam().euler.x, 1e-3f);
    EXPECT_NEAR(e.y, GetParam().euler.y, 1e-3f);
    EXPECT_NEAR(e.z, GetParam().euler.z, 1e-3f);
    EXPECT_FALSE(emulator.controlledByAnchor);
}

// Speed 2 doubles the mouse travel: 5 across gives 10 degrees, -3 along the other axis gives a
// pitch of +6, so that sign is reversed. With Mouse2 held the 10 degrees go to z instead of y,
// while the pitch stays. The names become parts of test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Emulator, ControllerSteering,
    testing::Values(Steer{"YawAndPitch", true, false, {5.0f, -3.0f}, {6.0f, 10.0f, 0.0f}},
                    Steer{"RollAndPitch", true, true, {5.0f, -3.0f}, {6.0f, 0.0f, 10.0f}},
                    Steer{"HotkeyReleased", false, false, {5.0f, -3.0f}, {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VRControllerTest, OnADeviceTheEmulatorRidesTheAnchorOrTurnsTowardsTheController) {
    auto& runtime = Scripted();
    VRController::SetImpl(std::make_unique<VRControllerOculus>());
    engine::xr::TimelineStep pose;
    pose.kind = engine::xr::TimelineStep::Kind::Pose;
    pose.pose.rotation = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    runtime.Add(pose);
    auto& emulator = Create("Controller").AddComponent<ControllerEmulator>();
    Step();
    // While riding the anchor the emulator leaves its own local rotation alone, although the
    // controller is already turned by 90 degrees.
    EXPECT_TRUE(emulator.controlledByAnchor);
    EXPECT_EQ(emulator.transform().localRotation(), engine::Quaternion::identity());
    // Just one step follows, so the angle measured is a single partial turn starting from
    // identity.
    emulator.controlledByAnchor = false;
    Step();
    // 40 % of the way to the controller's 90 degrees.
    EXPECT_NEAR(emulator.transform().localEulerAngles().y, 36.0f, 1e-2f);
}

}  // namespace

namespace {

struct InstallCase {
    const char* name;
    bool editor;
    bool scripted;  // a scripted headset is present
    bool headsetImplementation;
};

class ControllerInstall : public VRControllerTest,
                          public testing::WithParamInterface<InstallCase> {};

// The initializer chooses by run mode and by the runtime present, so both are set before it runs.
// It is a temporary, and what it installed is read back from the facade.
TEST_P(ControllerInstall, TheEditorReadsTheKeyboardUnlessAHeadsetIsPresent) {
    const InstallCase& c = GetParam();
    engine::Application::SetRunMode(c.editor ? engine::RunMode::Editor : engine::RunMode::Device);
    if (c.scripted) {
        Scripted();
    }
    Tarsel::VRInitializerOculus().Initialize();
    IVRController* impl = VRController::impl();
    // Stops here on null, because a null pointer would also fail the cast below and pass for the
    // headset implementation.
    ASSERT_NE(impl, nullptr);
    // Tests for the desktop type because the headset type cannot tell them apart: the next check
    // holds in the keyboard case too, so the desktop controller is itself a VRControllerOculus.
    EXPECT_EQ(dynamic_cast<VRControllerDesktop*>(impl) == nullptr, c.headsetImplementation);
    EXPECT_NE(dynamic_cast<VRControllerOculus*>(impl), nullptr);
}

// A scripted headset outweighs the editor mode: the last two cases differ only in its presence and
// expect opposite results.
INSTANTIATE_TEST_SUITE_P(Initializer, ControllerInstall,
                         testing::Values(InstallCase{"Device", false, false, true},
                                         InstallCase{"Editor", true, false, false},
                                         InstallCase{"EditorWithScriptedHeadset", true, true,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
