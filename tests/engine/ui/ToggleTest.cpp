/*
 * Checks when toggles and buttons tell their listeners, and which calls the interactable flag and
 * the object's active state can stop. Simulated clicks pass through both gates, while values set
 * from code do not. Instantiating an object carries a toggle's state over but leaves its listeners
 * behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/support/WorldTest.h"

namespace {

class Widgets : public testing_support::WorldTest {};

TEST_F(Widgets, ToggleNotifiesOnlyRealChanges) {
    engine::Toggle& toggle = Create("toggle").AddComponent<engine::Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    toggle.SetIsOn(true);  // already on
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    // The silent set still changes the state, so the next SetIsOn(false) is a real change. That
    // gives two entries in heard: one from the first switch off, one from the last.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    toggle.SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

TEST_F(Widgets, ClicksReachOnlyInteractableActiveWidgets) {
    engine::SceneObject& object = Create("widgets");
    engine::Toggle& toggle = object.AddComponent<engine::Toggle>();
    engine::Button& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    toggle.Click();
    button.Click();
    // A toggle starts on, so one accepted click turns it off. It must stay off through the blocked
    // clicks below.
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(clicks, 1);

    toggle.SetInteractable(false);
    button.SetInteractable(false);
    toggle.Click();
    button.Click();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(clicks, 1);

    // Both widgets are made interactable again so that only the inactive object can be what blocks
    // the next clicks.
    toggle.SetInteractable(true);
    button.SetInteractable(true);
    object.SetActive(false);
    toggle.Click();
    button.Click();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(clicks, 1);

    toggle.SetInteractable(false);
    toggle.SetIsOn(true);  // code is not gated
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(Widgets, CopiesKeepStateButNotListeners) {
    engine::SceneObject& original = Create("original");
    engine::Toggle& toggle = original.AddComponent<engine::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetInteractable(false);
    int heard = 0;
    toggle.onValueChanged.AddListener([&](bool) { ++heard; });

    engine::SceneObject& copy = engine::Instantiate(original);
    auto* copied = copy.GetComponent<engine::Toggle>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isOn());
    EXPECT_FALSE(copied->interactable());
    // This is a real change on the copy, so a listener carried over would raise heard to 1.
    copied->SetIsOn(true);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(toggle.isOn());
}

}  // namespace
