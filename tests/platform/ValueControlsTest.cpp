/*
 * Drives a tick box and a number field with plus and minus buttons through the calls their buttons
 * and owners make, and checks the value held, the picture or text shown, and the change events
 * raised. The fixtures create a control on an inactive object and fill its fields; the test
 * activates it, because enabling is when defaults and stored values come in. A subscription counts
 * events, and tests set the counter back to zero where start-up would blur it. Repeats are timed
 * with explicit frame lengths, and stored values go through the test world's preferences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/Checkbox.h"
#include "platform/NumberInput.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class CheckboxTest : public testing_support::WorldTest {
protected:
    // Returns the box still inactive, so the caller can adjust it before the default is applied.
    // The event counter is not reset here, and a further call replaces the subscription held by
    // the fixture.
    Checkbox& Box(const std::string& defaultValue) {
        engine::SceneObject& object = Create("Check");
        object.SetActive(false);
        auto& box = object.AddComponent<Checkbox>();
        box.defaultValue = defaultValue;
        // Two separate textures, so comparing pointers tells which picture is shown.
        box.sprChecked = std::make_shared<engine::Texture>();
        box.sprUnckecked = std::make_shared<engine::Texture>();
        box.imgCheck = &object.AddComponent<engine::Image>();
        box.label = &engine::SceneObject::Create("Label", object.transform())
                         .AddComponent<engine::RichText>("Vibration");
        subscription_ = box.OnValueChanged.Subscribe([this] { ++events; });
        return box;
    }
    int events = 0;

private:
    // Held by the fixture so that the subscription outlasts the call to Box.
    engine::Subscription subscription_;
};

TEST_F(CheckboxTest, OnlyTheExactWordTrueChecksAndOnlyAChangeAsksForTheEvent) {
    struct Case {
        bool checkedBefore;
        const char* text;
        bool invoke;
        bool checkedAfter;
        int events;
    };
    // An event needs both a change and the invoke flag. A checked box given "True" becomes
    // unchecked and raises one; an unchecked box given the same text stays as it is and raises
    // none; "1" unchecks silently because invoke is false.
    const Case cases[] = {
        {false, "true", false, true, 0}, {false, "true", true, true, 1},
        {true, "True", true, false, 1},  {false, "True", true, false, 0},
        {true, "", true, false, 1},      {true, "1", false, false, 0},
        {true, "true", true, true, 0},   {false, "false", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checkedBefore << " '" << c.text << "' " << c.invoke);
        Checkbox& box = Box("");
        box.gameObject().SetActive(true);
        // Sets the starting state without asking for an event; the reset below also drops anything
        // counted during activation.
        box.Check(c.checkedBefore, false);
        events = 0;
        box.SetValue(c.text, c.invoke);
        EXPECT_EQ(box.value, c.checkedAfter);
        EXPECT_EQ(box.GetString(), c.checkedAfter ? "true" : "false");
        EXPECT_EQ(box.GetInt(), c.checkedAfter ? 1 : 0);
        EXPECT_EQ(box.imgCheck->sprite(), c.checkedAfter ? box.sprChecked : box.sprUnckecked);
        EXPECT_EQ(events, c.events);
        engine::Destroy(box.gameObject());
        Step();
    }
}

TEST_F(CheckboxTest, EnablingAppliesTheDefaultSilentlyUntilAValueIsSet) {
    Checkbox& box = Box("");
    box.gameObject().SetActive(true);
    EXPECT_FALSE(box.value);
    EXPECT_EQ(box.imgCheck->sprite(), box.sprUnckecked);
    EXPECT_EQ(events, 0);

    // Stored for the next enabling; the shown value changes when the object is switched off and on
    // again.
    box.SetDefaultValue("true");
    EXPECT_FALSE(box.value) << "nothing at once";
    box.gameObject().SetActive(false);
    box.gameObject().SetActive(true);
    EXPECT_TRUE(box.value);
    EXPECT_EQ(events, 0);
    box.OnClicked();
    EXPECT_FALSE(box.value);
    EXPECT_EQ(events, 1);
    // The default is still "true" here, so a box that applied it again would come back checked.
    box.gameObject().SetActive(false);
    box.gameObject().SetActive(true);
    EXPECT_FALSE(box.value) << "a value set by the player stays";
    // A tick box has string and integer forms but no float form, and asking for one throws.
    EXPECT_THROW(box.GetFloat(), std::logic_error);
}

TEST_F(CheckboxTest, ANonInteractableBoxIsGreyedAtOnceAndIgnoresClicks) {
    Checkbox& box = Box("");
    box.gameObject().SetActive(true);
    box.SetInteractable(false);
    // Checked without a Step, so the colours have to change inside SetInteractable itself.
    EXPECT_EQ(box.label->color(), box.disabledColor);
    EXPECT_EQ(box.imgCheck->color(), box.disabledColor);
    box.OnClicked();
    EXPECT_FALSE(box.value);
    EXPECT_EQ(events, 0);
    box.SetInteractable(true);
    EXPECT_EQ(box.label->color(), box.color);
}

class NumberInputTest : public testing_support::WorldTest {
protected:
    // Returns the field inactive, so bounds, default and preference use can be set before it
    // starts. The preference key is filled in either way; fromPrefs decides whether it is read.
    NumberInput& Input(bool fromPrefs = false) {
        engine::SceneObject& object = Create("Number");
        object.SetActive(false);
        auto& input = object.AddComponent<NumberInput>();
        input.richValue = &engine::SceneObject::Create("Value", object.transform())
                               .AddComponent<engine::RichText>("");
        input.getValueFromPrefs = fromPrefs;
        input.playerPref = "DroneHeight";
        subscription_ = input.OnValueChanged.Subscribe([this] { ++events; });
        return input;
    }
    int events = 0;

private:
    engine::Subscription subscription_;
};

TEST_F(NumberInputTest, HoldingPlusRepeatsAfterTheFirstDelayFasterAndFasterUntilReleased) {
    NumberInput& input = Input();
    input.max = 100.0f;
    input.gameObject().SetActive(true);
    Step();
    // Drops the event raised by the start-up update, so that the count begins with the press.
    events = 0;
    input.addPressed();
    EXPECT_NEAR(input.value, 0.01f, 1e-6f);
    // Frames of 0.05 s: the first repeat one second after the press, then one per frame.
    Step(19, 0.05f);
    EXPECT_NEAR(input.value, 0.01f, 1e-6f);
    // A repeat adds the 0.01 increment plus an extra speed that grows by 0.01 each time: 0.01 +
    // 0.02 = 0.03, then + 0.03 = 0.06, + 0.04 = 0.10, + 0.05 = 0.15.
    const float expected[] = {0.03f, 0.06f, 0.10f, 0.15f};
    for (float v : expected) {
        Step(1, 0.05f);
        EXPECT_NEAR(input.value, v, 1e-5f);
    }
    // One event for the press and four for the repeats.
    EXPECT_EQ(events, 5);
    input.subReleased();  // the flag is shared by both buttons
    Step(10, 0.05f);
    EXPECT_NEAR(input.value, 0.15f, 1e-5f);
    EXPECT_EQ(events, 5);
}

TEST_F(NumberInputTest, TheExtraSpeedStopsGrowingAtFiftyIncrements) {
    NumberInput& input = Input();
    // The run climbs to about 19, so the usual upper bound of 1 would stop it before the speed
    // could be seen in the value.
    input.max = 1000.0f;
    input.gameObject().SetActive(true);
    Step();
    input.addPressed();
    // 20 frames reach the first repeat at one second and 60 more make 61 repeats, past the 50
    // after which the speed stays at 50 * 0.01 = 0.5.
    Step(20 + 60, 0.05f);
    EXPECT_NEAR(input.speed, 0.5f, 1e-5f);
    const float before = input.value;
    Step(1, 0.05f);
    EXPECT_NEAR(input.value - before, 0.51f, 1e-4f);
}

TEST_F(NumberInputTest, AStepAtABoundKeepsItShowsItAgainAndStillRaisesTheChange) {
    NumberInput& input = Input();
    input.gameObject().SetActive(true);
    Step();
    input.SetValue(1.5f, false);  // outside the bounds: kept until the next step
    EXPECT_FLOAT_EQ(input.value, 1.5f);
    events = 0;
    // 1.5 + 0.01 is brought back to the bound of 1. The release follows at once, so no repeat adds
    // to the event count.
    input.addPressed();
    input.addReleased();
    EXPECT_FLOAT_EQ(input.value, 1.0f);
    EXPECT_EQ(input.richValue->text(), "1");
    EXPECT_EQ(events, 1);
    input.addPressed();
    EXPECT_FLOAT_EQ(input.value, 1.0f);
    EXPECT_EQ(events, 2);
}

TEST_F(NumberInputTest, WithoutUpdateOnStartNothingIsShownOrRaised) {
    NumberInput& input = Input();
    // Set before activation, since the start-up update reads it; the default of 0.5 would
    // otherwise be shown and raised.
    input.updateOnStart = false;
    input._default = 0.5f;
    input.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(input.richValue->text(), "");
    EXPECT_EQ(events, 0);
    input.SetValue(0.25f, true);
    EXPECT_EQ(input.richValue->text(), "0.25");
    EXPECT_EQ(events, 1);
}

TEST_F(NumberInputTest, TheStoredValueIsShownInTheCulturesWayAndABadOneIsRefused) {
    struct Case {
        const char* culture;
        bool store;
        float stored;
        const char* storedText;  // a text under the key, in place of a number
        const char* shown;
        bool refused;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // With nothing stored the default 0.5 is shown quietly. Infinity, NaN and a text under the key
    // also fall back to 0.5, but with a log entry.
    const Case cases[] = {
        {"en-US", true, 0.37f, nullptr, "0.37", false},
        {"de-DE", true, 0.37f, nullptr, "0,37", false},
        {"en-US", false, 0.0f, nullptr, "0.5", false},
        {"en-US", true, inf, nullptr, "0.5", true},
        {"en-US", true, std::nanf(""), nullptr, "0.5", true},
        {"en-US", true, 0.0f, "high", "0.5", true},
    };
    // The current culture is shared state outside the fixture, so it is remembered here and put
    // back after the loop.
    const engine::Culture before = engine::Culture::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.culture << " " << c.stored);
        ASSERT_TRUE(engine::Culture::SetCurrent(c.culture));
        // The previous case stored its shown value under this key, which would hide the case with
        // nothing stored.
        world().prefs().DeleteKey("DroneHeight");
        if (c.storedText != nullptr) {
            world().prefs().SetString("DroneHeight", c.storedText);
        } else if (c.store) {
            world().prefs().SetFloat("DroneHeight", c.stored);
        }
        log().Clear();
        NumberInput& input = Input(true);
        input._default = 0.5f;
        input.gameObject().SetActive(true);
        Step();
        EXPECT_EQ(input.richValue->text(), c.shown);
        EXPECT_EQ(log().Contains("NumberInput: refused the stored value of DroneHeight"),
                  c.refused);
        // The fallback of -1 matches none of the shown values, so a key that was not written fails
        // the check.
        EXPECT_FLOAT_EQ(world().prefs().GetFloat("DroneHeight", -1.0f), input.value)
            << "the shown value is stored back";
        input.addPressed();
        EXPECT_FLOAT_EQ(world().prefs().GetFloat("DroneHeight", -1.0f), input.value);
        engine::Destroy(input.gameObject());
        Step();
    }
    engine::Culture::SetCurrent(before);
}

}  // namespace
