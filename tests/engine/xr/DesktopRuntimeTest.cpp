/*
 * Drives the desktop runtime through the simulated keyboard and mouse and checks the controller
 * state it reports. Each test installs a runtime, changes the keyboard state and then calls Step,
 * since the runtime's answers are read per frame. Keys become virtual and raw buttons or full
 * trigger axes, and mouse movement becomes a turn of the attached right hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/xr/DesktopRuntime.h"
#include "engine/xr/Keyboard.h"
#include "engine/xr/XR.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace engine::xr;

class DesktopRuntimeTest : public testing_support::WorldTest {};

TEST_F(DesktopRuntimeTest, EveryKeyOfTheMapHoldsItsVirtualAndRawButtonAndTriggerAxis) {
    HeadsetRuntime& runtime = Install(std::make_unique<DesktopRuntime>());
    for (const auto& binding : DesktopRuntime::KeyMap()) {
        SCOPED_TRACE(static_cast<int>(binding.key));
        // A press lasts two frames here: GetDown holds on the first only, Get still holds on the
        // second, and GetUp holds on the frame after the release. Releasing the key before the
        // next binding matters, because buttons is compared as a whole and a key left down would
        // add its bit.
        CurrentKeyboard().SetKey(binding.key, true);
        Step();
        EXPECT_TRUE(runtime.GetDown(binding.virtualButton, mask::Active));
        EXPECT_TRUE(runtime.GetRaw(binding.rawButton, mask::Active));
        EXPECT_EQ(runtime.input().buttons, binding.virtualButton);
        Step();
        EXPECT_TRUE(runtime.Get(binding.virtualButton, mask::Active));
        EXPECT_FALSE(runtime.GetDown(binding.virtualButton, mask::Active));
        CurrentKeyboard().SetKey(binding.key, false);
        Step();
        EXPECT_TRUE(runtime.GetUp(binding.virtualButton, mask::Active));
        EXPECT_EQ(runtime.input().buttons, 0u);
    }
}

TEST_F(DesktopRuntimeTest, TriggerKeysPressTheirAxesFully) {
    HeadsetRuntime& runtime = Install(std::make_unique<DesktopRuntime>());
    CurrentKeyboard().SetKey(KeyCode::G, true);
    CurrentKeyboard().SetKey(KeyCode::K, true);
    Step();
    // One Step is enough to reach 1, so the axis doesn't ramp up. The primary index trigger, whose
    // key isn't held, stays at 0.
    EXPECT_EQ(runtime.GetAxis1D(mask::AxisSecondaryIndexTrigger, mask::Active), 1.0f);
    EXPECT_EQ(runtime.GetAxis1D(mask::AxisPrimaryHandTrigger, mask::Active), 1.0f);
    EXPECT_EQ(runtime.GetAxis1D(mask::AxisPrimaryIndexTrigger, mask::Active), 0.0f);
}

TEST_F(DesktopRuntimeTest, TheMouseTurnsTheRightHandOnlyWhileTheRightButtonIsHeld) {
    engine::SceneObject& hand = Create("RightHand");
    hand.transform().SetLocalPosition(engine::Vector3(0.2f, 1.0f, 0.3f));
    HeadsetRuntime& runtime = Install(std::make_unique<DesktopRuntime>());
    runtime.AttachNode(Node::RightHand, &hand.transform());
    // Movement without the button is dropped, not saved up: the hand ends at 30 degrees, not 40,
    // after moves of 10 and 30.
    CurrentKeyboard().MoveMouse({10.0f, 0.0f});
    Step();
    EXPECT_FALSE(runtime.node(Node::RightHand).tracked);
    CurrentKeyboard().SetKey(KeyCode::Mouse1, true);
    CurrentKeyboard().MoveMouse({30.0f, 0.0f});
    Step();
    EXPECT_TRUE(runtime.node(Node::RightHand).tracked);
    // The hand stays where the scene put it and yaws 30 degrees.
    EXPECT_EQ(hand.transform().localPosition(), engine::Vector3(0.2f, 1.0f, 0.3f));
    EXPECT_NEAR(hand.transform().localEulerAngles().y, 30.0f, 1e-3f);
    // A tracked hand doesn't make the runtime report a headset.
    EXPECT_FALSE(runtime.headsetPresent());
}

}  // namespace
