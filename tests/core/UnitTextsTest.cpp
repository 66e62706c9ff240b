/*
 * Checks how a UnitTexts component writes a converted value and its unit word into the RichText
 * label on the same object. The fixture builds the label, lets a test fill in the component's
 * fields, then steps the world so that the component starts and builds its text. A table covers
 * the combinations of unit kind, wording and placeholder, and separate tests cover rebuilding,
 * custom formats with translation, and a missing label. The unit system comes from a SystemConfig
 * that must be set before the step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/LocalizationManager.h"
#include "core/SystemConfig.h"
#include "core/UnitTexts.h"
#include "engine/ui/RichText.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::DistanceUnits;
using Tarsel::UnitTexts;

// Remembers only the label made last, so a test that needs two labels must keep its own
// references.
class UnitLabel : public testing_support::WorldTest {
protected:
    void Use(DistanceUnits units) {
        if (config_ == nullptr) {
            config_ = &Create("SystemConfig").AddComponent<Tarsel::SystemConfig>();
        }
        config_->unitSystem = units;
    }

    // A label with `text`, whose UnitTexts is set up by `setUp` before it starts.
    template <class SetUp>
    UnitTexts& Label(const std::string& text, SetUp setUp) {
        // The RichText is added before the UnitTexts, so the label is already in place when the
        // component starts.
        engine::SceneObject& object = Create("label");
        label_ = &object.AddComponent<engine::RichText>(text);
        UnitTexts& unitTexts = object.AddComponent<UnitTexts>();
        setUp(unitTexts);
        // Starting is what builds the text. Fields changed after this step do not show until
        // something triggers a rebuild.
        Step();
        return unitTexts;
    }
    // Valid only after Label() has run; until then label_ is null.
    const std::string& Shown() const { return label_->text(); }
    engine::RichText& label() { return *label_; }

private:
    Tarsel::SystemConfig* config_ = nullptr;
    engine::RichText* label_ = nullptr;
};

// The fields mirror the public settings of UnitTexts, with the source text before and the shown
// text after the build.
struct LabelCase {
    const char* name;
    DistanceUnits units;
    std::string text;
    UnitTexts::Units kind;
    UnitTexts::Display display;
    UnitTexts::UsPrecision us;
    UnitTexts::MetricPrecision metric;
    bool convertOnly;
    bool unitsOnly;
    int index;
    float value;
    std::string shown;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

class BuildsText : public UnitLabel, public testing::WithParamInterface<LabelCase> {};

TEST_P(BuildsText, WhenItStarts) {
    const LabelCase& c = GetParam();
    Use(c.units);
    // Capturing by reference is fine here because Label() calls the lambda before it returns.
    Label(c.text, [&](UnitTexts& u) {
        u.units = c.kind;
        u.display = c.display;
        u.usPrecision = c.us;
        u.metricPrecision = c.metric;
        u.convertOnly = c.convertOnly;
        u.unitsOnly = c.unitsOnly;
        u.index = c.index;
        u.value = c.value;
    });
    EXPECT_EQ(Shown(), c.shown);
}

using U = UnitTexts::Units;
using D = UnitTexts::Display;
using Us = UnitTexts::UsPrecision;
using Mp = UnitTexts::MetricPrecision;
// These constants have internal linkage, so equal names in another test file do not clash.
constexpr DistanceUnits M = DistanceUnits::Metric;
constexpr DistanceUnits Y = DistanceUnits::US;

// The value is converted and shown as a whole number: 100 m becomes 109.361 and prints "109", and
// a height of 10 m becomes 32.8 and prints "33 feet". The index selects which {n} is replaced, at
// each place it occurs, and other placeholders stay. A negative index replaces the whole text with
// the word alone. The precision changes only the distance word, never the number, so 1 m with
// Inches reads "1 in". Height ignores the precision, and speed ignores the display setting as
// well.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildsText,
    testing::Values(LabelCase{"YardsInPlaceholder", Y, "Carry {0}!", U::Distance, D::Short,
                              Us::Yards, Mp::Meters, false, false, 0, 100, "Carry 109 yd!"},
                    LabelCase{"EveryOccurrence", M, "{1} / {1}", U::Distance, D::Normal, Us::Yards,
                              Mp::Meters, false, false, 1, 2.6f, "3 meters / 3 meters"},
                    LabelCase{"OtherPlaceholdersKept", M, "{0} {1}", U::Distance, D::Short,
                              Us::Yards, Mp::Meters, false, false, 1, 5, "{0} 5 m"},
                    LabelCase{"PrecisionOnlyPicksTheWord", Y, "{0}", U::Distance, D::Short,
                              Us::Inches, Mp::Meters, false, false, 0, 1, "1 in"},
                    LabelCase{"ConvertOnly", Y, "{0}", U::Distance, D::Short, Us::Yards, Mp::Meters,
                              true, false, 0, 100, "109"},
                    LabelCase{"UnitsOnly", M, "[{0}]", U::Distance, D::Normal, Us::Yards,
                              Mp::Centimeters, false, true, 0, 100, "[centimeters]"},
                    LabelCase{"NegativeIndexShowsTheWord", Y, "old", U::Distance, D::Normal,
                              Us::Feet, Mp::Meters, false, false, -1, 0, "feet"},
                    LabelCase{"SpeedMetric", M, "{0}", U::Speed, D::Short, Us::Yards, Mp::Meters,
                              false, false, 0, 10, "36 kmh"},
                    LabelCase{"SpeedIgnoresDisplay", Y, "x", U::Speed, D::Normal, Us::Yards,
                              Mp::Meters, false, false, -1, 0, "mph"},
                    LabelCase{"HeightUS", Y, "{0}", U::Heigh, D::Normal, Us::Yards, Mp::Meters,
                              false, false, 0, 10, "33 feet"},
                    LabelCase{"HeightMetric", M, "{0}", U::Heigh, D::Short, Us::Yards,
                              Mp::Centimeters, false, false, 0, 10, "10 m"},
                    LabelCase{"UnknownDisplayHasNoWord", M, "x", U::Distance, static_cast<D>(5),
                              Us::Yards, Mp::Meters, false, false, -1, 0, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// The first build consumes "{0}", so the next one finds nothing to replace and the label keeps
// "109 yd", although the new precision is stored.
TEST_F(UnitLabel, RebuildingWithoutThePlaceholderLeavesTheLabel) {
    Use(DistanceUnits::US);
    UnitTexts& u = Label("{0}", [](UnitTexts& t) {
        t.index = 0;
        t.value = 100;
        t.usPrecision = UnitTexts::UsPrecision::Yards;
    });
    EXPECT_EQ(Shown(), "109 yd");
    u.SetUSPrecision(UnitTexts::UsPrecision::Feet);
    EXPECT_EQ(Shown(), "109 yd");
    EXPECT_EQ(u.usPrecision, UnitTexts::UsPrecision::Feet);

    // With a placeholder back in the text, any rebuild picks up the stored state. Changing the
    // metric precision is enough to show the feet word chosen earlier, even though the units are
    // US.
    label().SetText("Again {0}");
    u.SetMetricPrecision(UnitTexts::MetricPrecision::Meters);
    EXPECT_EQ(Shown(), "Again 109 ft");
}

TEST_F(UnitLabel, UsesItsFormatAndTranslatesTheWord) {
    auto& manager = Create("Localization").AddComponent<Tarsel::LocalizationManager>();
    manager.SetEnabled(false);  // keeps the language set here
    manager.currentLang = Tarsel::Languages::es;
    manager.AddTextLine("1;meters;metros");
    Use(DistanceUnits::Metric);
    Label("{0}", [](UnitTexts& t) {
        t.index = 0;
        t.value = 2.345f;
        t.display = UnitTexts::Display::Normal;
        t.metricPrecision = UnitTexts::MetricPrecision::Meters;
        t.format = "{0:0.0}";
    });
    EXPECT_EQ(Shown(), "2.3 metros");
}

// The object has no RichText. Both the start in Step() and a direct GetText() must cope with that
// without logging an error.
TEST_F(UnitLabel, WithoutALabelNothingHappens) {
    engine::SceneObject& object = Create("bare");
    UnitTexts& u = object.AddComponent<UnitTexts>();
    u.index = 0;
    Step();
    u.GetText();
    EXPECT_TRUE(log().errors().empty());
}

}  // namespace
