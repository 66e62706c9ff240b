/*
 * Checks the selectors that pick one entry from a list and show it as text, image, active object,
 * material or sprite. The option tests build a selector with its label and step buttons, drive it
 * by clicks, index or text, and compare the index, the button colours and the number of change
 * events. The scene tests select by index and look at what changed on the objects, including
 * indices that match nothing. Tables of cases carry most of the rules, and a fresh selector is
 * built for a case so that no disabled option is carried over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Culture.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "platform/MaterialSelector.h"
#include "platform/ObjectSelector.h"
#include "platform/OptionSelector.h"
#include "platform/SelectableImageGroup.h"
#include "platform/SpriteSelector.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class OptionSelectorTest : public testing_support::WorldTest {
protected:
    // Builds the selector on an inactive object, so that values, label and buttons are in place
    // before it is enabled. The counter is cleared last, which leaves out events raised during the
    // set-up.
    OptionSelector& Selector(std::vector<std::string> values) {
        engine::SceneObject& object = Create("Option");
        object.SetActive(false);
        auto& selector = object.AddComponent<OptionSelector>();
        selector.values = std::move(values);
        selector.text = &engine::SceneObject::Create("Value", object.transform())
                             .AddComponent<engine::RichText>("");
        // Each button gets an image on its own object, whose colour Grey compares with
        // disabledColor.
        for (auto* button : {&selector.btnPrev, &selector.btnNext}) {
            engine::SceneObject& b = engine::SceneObject::Create("Step", object.transform());
            b.AddComponent<engine::Image>();
            *button = &b.AddComponent<engine::Button>();
        }
        subscription_ = selector.OnValueChanged.Subscribe([this] { ++events; });
        object.SetActive(true);
        events = 0;
        return selector;
    }
    static bool Grey(const OptionSelector& s, const engine::Ref<engine::Button>& button) {
        return button->GetComponent<engine::Image>()->color() == s.disabledColor;
    }
    int events = 0;

private:
    engine::Subscription subscription_;
};

TEST_F(OptionSelectorTest, SteppingSkipsDisabledOptionsAndNeverWraps) {
    struct Case {
        std::vector<int> disabled;
        int start;
        const char* steps;  // '>' next, '<' previous
        int selected;
        bool prevGrey, nextGrey;
        int events;
    };
    // With B disabled, one step from A lands on C, and next turns grey because nothing follows.
    // With B and C disabled the step finds no target: the index stays 0, both buttons are grey and
    // no event is raised. In the last case the first step back reaches B and raises the single
    // event; the second finds just the disabled A and stays.
    const Case cases[] = {
        {{1}, 0, ">", 2, false, true, 1},   {{1}, 2, "<", 0, true, false, 1},
        {{1, 2}, 0, ">", 0, true, true, 0}, {{}, 2, ">>", 2, false, true, 0},
        {{}, 0, "<", 0, true, false, 0},    {{0}, 2, "<<", 1, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " " << c.steps);
        OptionSelector& s = Selector({"A", "B", "C"});
        s.Select(c.start, false);
        for (int index : c.disabled) {
            s.DisableOption(index);
        }
        events = 0;
        for (const char* step = c.steps; *step != '\0'; ++step) {
            *step == '>' ? s.OnNextClicked() : s.OnPrevClicked();
        }
        EXPECT_EQ(s.selectedIndex, c.selected);
        EXPECT_EQ(Grey(s, s.btnPrev), c.prevGrey);
        EXPECT_EQ(Grey(s, s.btnNext), c.nextGrey);
        EXPECT_EQ(events, c.events);
        engine::Destroy(s.gameObject());
        Step();
    }
}

TEST_F(OptionSelectorTest, SelectingADisabledOrOutOfRangeIndexAndSettingTexts) {
    struct Case {
        std::vector<int> disabled;
        int select;  // -100: SetValue(text) in its place
        const char* text;
        int selected;
        int events;
    };
    // An index is brought into range before it is used: 7 becomes 2, which is already selected, so
    // no event follows, while -3 becomes 0 and raises one. The marker -100 is kept apart from the
    // indices under test.
    const Case cases[] = {
        {{2}, 2, nullptr, 0, 1},  // the lowest enabled index, not the nearest
        {{0, 2}, 2, nullptr, 1, 1},
        {{0, 1, 2}, 1, nullptr, 2, 0},  // all disabled: no change from C
        {{}, 7, nullptr, 2, 0},         // clamped
        {{}, -3, nullptr, 0, 1},
        {{}, -100, "B", 1, 1},
        {{}, -100, "b", 2, 0},  // no entry equals: nothing
        {{}, -100, "", 0, 1},
        {{0, 1, 2}, -100, "", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.select << " " << (c.text ? c.text : "-"));
        OptionSelector& s = Selector({"A", "B", "C"});
        // Index 2 is selected while it is still enabled. With C disabled first, this call would
        // move to another enabled entry and the case would not start from C.
        s.Select(2, false);
        for (int index : c.disabled) {
            s.DisableOption(index);
        }
        EXPECT_EQ(s.selectedIndex, 2) << "disabling keeps the selection";
        events = 0;
        if (c.select == -100) {
            s.SetValue(c.text, true);
        } else {
            s.Select(c.select, true);
        }
        EXPECT_EQ(s.selectedIndex, c.selected);
        EXPECT_EQ(s.GetString(), s.values[static_cast<std::size_t>(c.selected)]);
        EXPECT_EQ(events, c.events);
        engine::Destroy(s.gameObject());
        Step();
    }
}

TEST_F(OptionSelectorTest, ValuesTravelAsTextsAndShowThroughTheFormatOrTheTranslation) {
    OptionSelector& s = Selector({"18", "9", "yes"});
    s.format = "{0} HOLES";
    // The format touches the label alone: it reads 9 HOLES, while the getters parse the raw text
    // 9.
    s.Select(1, false);
    EXPECT_EQ(s.text->text(), "9 HOLES");
    EXPECT_EQ(s.GetInt(), 9);
    EXPECT_FLOAT_EQ(s.GetFloat(), 9.0f);
    EXPECT_TRUE(s.GetBool());
    s.Select(2, false);
    // A text that is no number throws instead of turning into 0, which could pass for a real
    // value.
    EXPECT_THROW(s.GetInt(), std::invalid_argument);
    EXPECT_THROW(s.GetFloat(), std::invalid_argument);

    // These texts match values by index, but they are used only once the label carries the
    // localization component. The format is then left out as well: NINE, not NINE HOLES.
    s.showingValues = {"EIGHTEEN", "NINE", "YES"};
    s.Select(2, true);  // the same entry: no event, the text refreshed
    EXPECT_EQ(s.text->text(), "yes HOLES") << "no translation on the label: the raw value";
    s.text->gameObject().AddComponent<SetTextLocalizationComponent>();
    s.Select(1, false);
    EXPECT_EQ(s.text->text(), "NINE");
    EXPECT_EQ(events, 0);

    // The culture is shared state, so it is saved here and put back after the loop. German writes
    // decimals with a comma, so parsing 0.5 by the current culture would not give one half there.
    const engine::Culture before = engine::Culture::Current();
    for (const char* culture : {"en-US", "de-DE"}) {
        SCOPED_TRACE(culture);
        ASSERT_TRUE(engine::Culture::SetCurrent(culture));
        OptionSelector& rates = Selector({"0.5", "72"});
        rates.Select(0, false);
        EXPECT_FLOAT_EQ(rates.GetFloat(), 0.5f) << "scene values read alike on every device";
    }
    engine::Culture::SetCurrent(before);

    // With no entries there is no valid index at all; the getters still have to answer without
    // reading the list.
    OptionSelector& empty = Selector({});
    empty.Select(0, false);
    EXPECT_EQ(empty.GetString(), "");
    EXPECT_FALSE(empty.GetBool());
}

TEST_F(OptionSelectorTest, TheCourseSelectorKeepsItsChoiceInThePreferences) {
    engine::SceneObject& object = Create("Courses");
    auto& courses = object.AddComponent<OptionSelectorImage>();
    courses.values = {"quenby", "forest"};
    courses.image = &object.AddComponent<engine::Image>();
    courses.showingValues = {std::make_shared<engine::Texture>(),
                             std::make_shared<engine::Texture>()};
    courses.SetPreferredCourse();
    EXPECT_EQ(courses.GetString(), "quenby");
    EXPECT_EQ(courses.image->sprite(), courses.showingValues[0]);
    courses.OnNextClicked();
    // OnNextClicked moves the choice; the preference is checked after OnUpdateValue has run.
    courses.OnUpdateValue();
    EXPECT_EQ(world().prefs().GetString("DefaultCourse"), "forest");
    // The default differs from the current choice, so applying it again on enabling would show up
    // as quenby.
    courses.SetDefaultValue("quenby");
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(courses.GetString(), "forest") << "enabling applies nothing";
}

class SceneSelectorTest : public testing_support::WorldTest {};

TEST_F(SceneSelectorTest, OutOfRangeIndicesSelectNoneAndKeepTheIndex) {
    engine::SceneObject& object = Create("Selector");
    auto& selector = object.AddComponent<ObjectSelector>();
    for (const char* name : {"A", "B"}) {
        selector.objects.emplace_back(&engine::SceneObject::Create(name, object.transform()));
    }
    // The valid indices come after the invalid ones, so an object has to be switched on again
    // after none was active. An invalid index is still reported by GetSelectedIndex, though
    // GetSelected gives nothing.
    for (int index : {-1, 2, 1, 0}) {
        SCOPED_TRACE(index);
        const bool inRange = index >= 0 && index < 2;
        EXPECT_EQ(static_cast<bool>(selector.Select(index)), inRange);
        EXPECT_EQ(selector.GetSelectedIndex(), index);
        EXPECT_EQ(static_cast<bool>(selector.GetSelected()), inRange);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(selector.objects[static_cast<std::size_t>(i)]->activeSelf(), i == index);
        }
        // Each index is used once and its number is part of the message, so a line logged in an
        // earlier pass cannot count for this one.
        EXPECT_EQ(
            log().Contains("ObjectSelector: Object index out of range: " + std::to_string(index)),
            !inRange);
    }
    // Object A has no ObjectSelector of its own, the component sits on its parent, so the typed
    // result is null.
    EXPECT_EQ(selector.SelectAs<ObjectSelector>(0), nullptr);
    selector.SelectNone();
    EXPECT_EQ(selector.GetSelectedIndex(), -1);
    EXPECT_FALSE(selector.objects[0]->activeSelf());
}

TEST_F(SceneSelectorTest, MaterialAndSpriteSelectorsChangeOnlyWhatTheySelect) {
    engine::SceneObject& object = Create("Club");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto first = std::make_shared<engine::Material>("Grip");
    auto second = std::make_shared<engine::Material>("Head");
    auto left = std::make_shared<engine::Material>("Left");
    struct Case {
        int slot;
        std::vector<std::string> after;
    };
    // Select(1) picks Left, and the slot says which of the renderer's materials it replaces. Slot
    // 1 turns Grip, Head into Grip, Left. Slot -1 replaces the first one, giving Left, Head. Slot
    // 2 is past the end of two materials and changes nothing.
    for (const Case& c :
         {Case{1, {"Grip", "Left"}}, Case{-1, {"Left", "Head"}}, Case{2, {"Grip", "Head"}}}) {
        SCOPED_TRACE(c.slot);
        // Puts back the pair that the previous pass may have changed.
        renderer.SetMaterials({first, second});
        auto& selector = object.AddComponent<MaterialSelector>();
        selector.objects = {second, left};
        selector.slot = c.slot;
        selector.Select(1);
        std::vector<std::string> names;
        for (const auto& m : renderer.materials()) {
            names.push_back(m ? m->name() : "none");
        }
        EXPECT_EQ(names, c.after);
        engine::Destroy(selector);
        Step();
    }

    auto& image = object.AddComponent<engine::Image>();
    auto& sprites = object.AddComponent<SpriteSelector>();
    sprites.objects = {std::make_shared<engine::Texture>()};
    // The image is not assigned anywhere; the selector works on the one sharing its object.
    sprites.Select(0);
    EXPECT_EQ(image.sprite(), sprites.objects[0]);
    sprites.Select(3);
    EXPECT_EQ(image.sprite(), nullptr);
}

TEST_F(SceneSelectorTest, ASelectedRowWinsOverItsHighlight) {
    engine::SceneObject& object = Create("Row");
    auto& group = object.AddComponent<SelectableImageGroup>();
    group.images.emplace_back(&object.AddComponent<engine::Image>());
    group.enableObjects.emplace_back(&engine::SceneObject::Create("Tick", object.transform()));
    group.normalColor = engine::Color(1, 1, 1, 1);
    group.highlightedColor = engine::Color(0, 1, 0, 1);
    group.selectedColor = engine::Color(0, 0, 1, 1);
    // Highlight and selection are kept separately. The selected colour covers the highlight, which
    // reappears once the selection ends, and the tick follows the selection alone.
    group.Highlight(true);
    group.Select(true);
    EXPECT_EQ(group.images[0]->color(), group.selectedColor);
    EXPECT_TRUE(group.enableObjects[0]->activeSelf());
    group.Select(false);
    EXPECT_EQ(group.images[0]->color(), group.highlightedColor);
    EXPECT_FALSE(group.enableObjects[0]->activeSelf());
    group.Highlight(false);
    EXPECT_EQ(group.images[0]->color(), group.GetNonSelectedColor());
}

}  // namespace
