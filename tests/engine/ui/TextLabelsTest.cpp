/*
 * Checks that look-ups by type keep plain and rich labels apart, even when both sit on one object,
 * and that a label's string, markup included, comes back as it was set. Instantiating an object
 * must duplicate its labels, leaving the copy's text independent of the original's.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldTest.h"

namespace {

class TextLabels : public testing_support::WorldTest {};

TEST_F(TextLabels, ALookUpTellsPlainFromRichText) {
    engine::SceneObject& both = Create("both");
    auto& plain = both.AddComponent<engine::Text>("plain");
    auto& rich = both.AddComponent<engine::RichText>("rich<br>text");
    EXPECT_EQ(both.GetComponent<engine::Text>(), &plain);
    EXPECT_EQ(both.GetComponent<engine::RichText>(), &rich);
    EXPECT_EQ(both.GetComponents<engine::Text>().size(), 1u);

    engine::SceneObject& richOnly = Create("rich");
    richOnly.AddComponent<engine::RichText>();
    // Fails if a rich label ever counts as a kind of Text in look-ups.
    EXPECT_EQ(richOnly.GetComponent<engine::Text>(), nullptr);
}

TEST_F(TextLabels, TextIsKeptAsSetAndCopiedWithItsObject) {
    engine::SceneObject& original = Create("label");
    auto& rich = original.AddComponent<engine::RichText>();
    EXPECT_EQ(rich.text(), "");
    rich.SetText("Line one<br>line two");
    original.AddComponent<engine::Text>("plain");

    engine::SceneObject& copy = engine::Instantiate(original);
    ASSERT_NE(copy.GetComponent<engine::RichText>(), nullptr);
    EXPECT_EQ(copy.GetComponent<engine::RichText>()->text(), "Line one<br>line two");
    EXPECT_EQ(copy.GetComponent<engine::Text>()->text(), "plain");
    // Changing the copy and then reading the original shows that they don't share one string.
    copy.GetComponent<engine::RichText>()->SetText("changed");
    EXPECT_EQ(rich.text(), "Line one<br>line two");
}

}  // namespace
