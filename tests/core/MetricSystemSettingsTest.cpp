/*
 * Checks how the distance unit setting moves between the stored preference, two toggles and the
 * unit that `UnitSystem::Current()` reports. `Open` prepares the preference and the scene, then
 * steps a frame so that the component reads and applies the stored number. Later choices arrive
 * through the toggle listeners or by direct calls to the same handlers, which store the number,
 * apply the unit and show a hint if the choice changed.
 */
#include <gtest/gtest.h>

#include "core/MetricSystemSettings.h"
#include "core/SystemConfig.h"
#include "core/UnitSystem.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Toggle.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::DistanceUnits;
using Tarsel::MetricSystemSettings;

class UnitsSetting : public testing_support::WorldTest {
protected:
    // The settings screen with the toggles bound as the scene binds them; `stored` < 0 stores
    // nothing.
    MetricSystemSettings& Open(int stored) {
        if (stored >= 0) {
            world().prefs().SetInt("metricSystem", stored);
        }
        // Starting from US means that a metric unit seen later was really applied by the settings.
        Create("SystemConfig").AddComponent<Tarsel::SystemConfig>().unitSystem = DistanceUnits::US;
        metres = &Create("metres").AddComponent<engine::Toggle>();
        yards = &Create("yards").AddComponent<engine::Toggle>();
        hint = &Create("hint");
        hint->SetActive(false);
        auto& settings = Create("settings").AddComponent<MetricSystemSettings>();
        settings._toggleMetres = metres;
        settings._toggleYards = yards;
        settings.unitsHint = hint;
        // Listeners are attached before the first step, so a toggle that notified during start-up
        // would call a handler and leave a "selected" line in the log. Switching off is ignored;
        // only the side turned on makes a choice.
        metres->onValueChanged.AddListener([&settings](bool on) {
            if (on) {
                settings.OnMetresSelected();
            }
        });
        yards->onValueChanged.AddListener([&settings](bool on) {
            if (on) {
                settings.OnYardsSelected();
            }
        });
        // The component starts here, so the preference, toggles and hint must all be in place by
        // now.
        Step();
        return settings;
    }

    // These three are null until `Open` has run; the scene objects own what they point to.
    engine::Toggle* metres = nullptr;
    engine::Toggle* yards = nullptr;
    engine::SceneObject* hint = nullptr;
};

TEST_F(UnitsSetting, StartShowsAndAppliesTheStoredChoiceQuietly) {
    MetricSystemSettings& settings = Open(1);
    EXPECT_EQ(settings.index, 1);
    EXPECT_EQ(settings._currentValue, 1);
    EXPECT_TRUE(metres->isOn());
    EXPECT_FALSE(yards->isOn());
    EXPECT_EQ(Tarsel::UnitSystem::Current(), DistanceUnits::Metric);
    EXPECT_FALSE(log().Contains("selected"));
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(UnitsSetting, NothingStoredMeansYards) {
    MetricSystemSettings& settings = Open(-1);
    // Without a stored number the index is 0, the same as a stored choice of yards.
    EXPECT_EQ(settings.index, 0);
    EXPECT_TRUE(yards->isOn());
    EXPECT_FALSE(metres->isOn());
    EXPECT_EQ(Tarsel::UnitSystem::Current(), DistanceUnits::US);
}

TEST_F(UnitsSetting, AnyOtherStoredNumberMeansMetres) {
    MetricSystemSettings& settings = Open(2);
    // The index keeps the raw 2 instead of turning it into 1; only 0 selects yards.
    EXPECT_EQ(settings.index, 2);
    EXPECT_FALSE(yards->isOn());
    EXPECT_EQ(Tarsel::UnitSystem::Current(), DistanceUnits::Metric);

    // Choosing metres then is a change from what was stored.
    settings.OnMetresSelected();
    EXPECT_TRUE(hint->activeSelf());
    // The fallback of -1 is no valid choice, so a missing entry can't pass for a stored one.
    EXPECT_EQ(world().prefs().GetInt("metricSystem", -1), 1);
}

TEST_F(UnitsSetting, ChoosingStoresAppliesAndShowsTheHintOnlyForAChange) {
    MetricSystemSettings& settings = Open(0);
    // Yards is already stored as 0, so the choice is logged but the hint stays hidden.
    settings.OnYardsSelected();
    EXPECT_TRUE(log().ContainsExactly("Yards selected"));
    EXPECT_FALSE(hint->activeSelf());

    // Goes through the toggle's listener, unlike the direct calls around it, and so tests the
    // bound path too.
    metres->SetIsOn(true);
    EXPECT_TRUE(log().ContainsExactly("Metres selected"));
    EXPECT_EQ(settings.index, 1);
    EXPECT_EQ(world().prefs().GetInt("metricSystem", -1), 1);
    EXPECT_EQ(Tarsel::UnitSystem::Current(), DistanceUnits::Metric);
    EXPECT_TRUE(hint->activeSelf());

    settings.OnYardsSelected();
    EXPECT_EQ(world().prefs().GetInt("metricSystem", -1), 0);
    EXPECT_EQ(Tarsel::UnitSystem::Current(), DistanceUnits::US);
}

}  // namespace
