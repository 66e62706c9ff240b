/*
 * Tests ToggleFromPlayerPref, which shows a stored integer as a toggle and stores the toggle's
 * changes back. Build wires the two together while their object is inactive, so activation is the
 * moment the stored value is read and shown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ToggleFromPlayerPref.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Toggle.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr const char* kKey = "vibrationOn";

class ToggleFromPlayerPrefs : public testing_support::WorldTest {
protected:
    // A toggle and its mirror bound as a scene binds them; created on activation.
    engine::Toggle& Build(bool toggleInitiallyOn) {
        engine::SceneObject& object = Create("toggle");
        // Keeps the mirror from running before its toggle, key and listener are in place.
        object.SetActive(false);
        auto& toggle = object.AddComponent<engine::Toggle>();
        // Sets the starting state without raising the change event.
        toggle.SetIsOnWithoutNotify(toggleInitiallyOn);
        auto& mirror = object.AddComponent<Tarsel::ToggleFromPlayerPref>();
        mirror._toggle = toggle;
        mirror._playerPref = kKey;
        toggle.onValueChanged.AddListener([&mirror](bool b) { mirror.OnToggle(b); });
        object.SetActive(true);
        return toggle;
    }
    engine::Prefs& prefs() { return world().prefs(); }
};

TEST_F(ToggleFromPlayerPrefs, ShowsOnOnlyForAStoredOne) {
    struct Case {
        std::optional<int> stored;
        bool toggleInitiallyOn;
        bool shownOn;
        int storedAfter;  // a change of the toggle is stored back through the binding
    };
    // Only a stored 1 shows as on. A stored 2 stays when the toggle starts off, because nothing
    // changes; when it starts on, switching it off raises the event and overwrites the 2 with 0.
    const Case cases[] = {
        {std::nullopt, true, false, 0},
        {std::nullopt, false, false, 0},
        {1, false, true, 1},
        {0, true, false, 0},
        {2, false, false, 2},
        {2, true, false, 0},
        {-1, false, false, -1},
    };
    for (const Case& c : cases) {
        // The cases share one store, so a value left by the last case would otherwise count as
        // stored.
        prefs().DeleteAll();
        if (c.stored) {
            prefs().SetInt(kKey, *c.stored);
        }
        engine::Toggle& toggle = Build(c.toggleInitiallyOn);
        SCOPED_TRACE(testing::Message() << "stored " << c.stored.value_or(-99) << ", initially "
                                        << c.toggleInitiallyOn);
        EXPECT_EQ(toggle.isOn(), c.shownOn);
        EXPECT_EQ(prefs().GetInt(kKey, 0), c.storedAfter);
    }
}

TEST_F(ToggleFromPlayerPrefs, SwitchingStoresOneOrZero) {
    // The 2 shows as off, so the first click switches on and replaces it with 1.
    prefs().SetInt(kKey, 2);
    engine::Toggle& toggle = Build(false);
    toggle.Click();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(prefs().GetInt(kKey), 1);
    toggle.Click();
    EXPECT_EQ(prefs().GetInt(kKey), 0);
}

}  // namespace
