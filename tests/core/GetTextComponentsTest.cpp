/*
 * Checks the developer tool that gathers the texts shown in a scene and writes them to a log file
 * with their object paths. A text is first cleaned of spare blanks and line breaks, then kept if
 * its path and text are new. Collecting can be called directly or set off by releasing a key.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GetTextComponents.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Files.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/xr/Keyboard.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::GetTextComponents;

class TextCollector : public testing_support::WorldTest {
protected:
    // Makes an object with a rich text and, unless told otherwise, the component that translates
    // it. Without a parent it becomes a root object.
    engine::SceneObject& Label(const std::string& name, const std::string& text,
                               engine::SceneObject* parent = nullptr, bool translated = true) {
        engine::SceneObject& object = parent != nullptr
                                          ? engine::SceneObject::Create(name, parent->transform())
                                          : Create(name);
        object.AddComponent<engine::RichText>(text);
        if (translated) {
            object.AddComponent<Tarsel::SetTextLocalizationComponent>();
        }
        return object;
    }
    std::string LogFile() {
        // A log that does not exist yet reads as empty.
        return engine::Files::ReadAllText(world().dataFolder() / "texts.log").value_or("");
    }
};

// Line breaks are removed without leaving a blank, so "not" and "connect" run together. Tabs next
// to blanks or at the ends go, but a tab inside a word, as in "Hole\t3", stays.
TEST(TextCleaning, JoinsWordsWithSingleBlanks) {
    EXPECT_EQ(GetTextComponents::CleanText("  Could not\r\nconnect.<br>Please   retry\n"),
              "Could notconnect.<br>Please retry");
    EXPECT_EQ(GetTextComponents::CleanText(" \r\n "), "");
    EXPECT_EQ(GetTextComponents::CleanText("\tMain \t menu\t"), "Main menu");
    EXPECT_EQ(GetTextComponents::CleanText("Hole\t3 of 18"), "Hole\t3 of 18");
}

TEST_F(TextCollector, CollectsEachPathAndTextOnce) {
    engine::SceneObject& canvas = Create("Canvas");
    engine::SceneObject& panel = engine::SceneObject::Create("Panel", canvas.transform());
    Label("Title", "Main  menu", &panel);
    // A bare number is left out, as is the blank text on the next line.
    Label("Score", "18", &panel);
    Label("Blank", "  ", &panel);
    Label("Plain", "Not rich", &panel, false).AddComponent<engine::Text>("plain");
    engine::SceneObject& hidden = Label("Hidden", "Options", &panel);
    // Being inactive does not keep a text from being collected.
    hidden.SetActive(false);
    engine::SceneObject& withArgs = Label("Hole", "Hole 3", &canvas);
    // The pattern with its placeholder is collected instead of the shown text, which would differ
    // from hole to hole.
    withArgs.GetComponent<Tarsel::SetTextLocalizationComponent>()->textWithArgs = "Hole {0}";

    auto& collector = Create("collector").AddComponent<GetTextComponents>();
    collector.CollectTexts();
    // The second pass meets the same four pairs of path and text and must add nothing.
    collector.CollectTexts();

    ASSERT_EQ(collector._activeTextObjects.size(), 4u);
    EXPECT_EQ(collector._textObjectCount, 4);
    EXPECT_EQ(collector._activeTextObjects[0].path, "/Canvas/Panel/Title");
    EXPECT_EQ(collector._activeTextObjects[0].text, "Main menu");
    EXPECT_EQ(collector._activeTextObjects[1].path, "/Canvas/Panel/Plain");
    EXPECT_EQ(collector._activeTextObjects[2].path, "/Canvas/Panel/Hidden");
    EXPECT_EQ(collector._activeTextObjects[3].text, "Hole {0}");
    EXPECT_TRUE(log().ContainsExactly("Current texts: 4"));
    // Position 0 means that the log begins with this entry. ID is True for this translated label
    // and False for the plain one below.
    EXPECT_EQ(LogFile().find("\nPATH: /Canvas/Panel/Title\nTEXT: Main menu\nID: True\n"), 0u);
    EXPECT_NE(LogFile().find("\nPATH: /Canvas/Panel/Plain\nTEXT: Not rich\nID: False\n"),
              std::string::npos);
}

TEST_F(TextCollector, ReleasingTheDeveloperKeyCollectsOnce) {
    Label("Title", "Main menu", &Create("Canvas"));
    auto& collector = Create("collector").AddComponent<GetTextComponents>();
    auto& keys = engine::xr::CurrentKeyboard();
    keys.SetKey(engine::xr::KeyCode::G, true);
    // Holding the key over several steps must not collect; the release does.
    Step(2);
    EXPECT_EQ(collector._textObjectCount, 0) << "held, not yet released";
    keys.SetKey(engine::xr::KeyCode::G, false);
    // Further steps after the release must not collect again.
    Step(3);
    EXPECT_EQ(collector._textObjectCount, 1);
    EXPECT_TRUE(log().ContainsExactly("Current texts: 1"));
}

}  // namespace
