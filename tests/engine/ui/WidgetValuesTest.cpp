/*
 * Feeds widgets and render components values in and out of range, and checks what they keep, show
 * and report. The slider, input field and dropdown bring a value within their limits before
 * storing it, and the slider and dropdown then notify with the stored value. The mesh throws on
 * bad indices, while the line renderer ignores them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;

class WidgetValues : public testing_support::WorldTest {};

TEST_F(WidgetValues, SliderKeepsItsValueInRangeAndTellsRealChanges) {
    auto& slider = Create("Slider").AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    struct Case {
        float set, value;
    };
    // Each value is rounded and clamped before it is compared with the current one. 3.2 rounds to
    // the 3 already held, so five sets give only four notifications.
    for (const Case c : {Case{3.4f, 3}, Case{3.2f, 3}, Case{-5, 0}, Case{12, 10}, Case{7.6f, 8}}) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{3, 0, 10, 8}));
    // The last value, 8 in a range of 0 to 10, gives 0.8.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.8f);
}

TEST_F(WidgetValues, InputFieldCutsWholeCharactersAtItsLimit) {
    auto& field = Create("Nick").AddComponent<engine::InputField>();
    auto& label = Create("Text").AddComponent<engine::RichText>();
    field.textComponent = &label;
    field.characterLimit = 4;
    std::vector<std::string> edits;
    field.onEndEdit.AddListener([&](const std::string& text) { edits.push_back(text); });
    struct Case {
        std::string typed, kept;
    };
    // The limit counts characters, not bytes: the last case keeps four characters in five bytes.
    // Cutting at four bytes would lose its final "a".
    for (const Case& c : {Case{"Ana", "Ana"}, Case{"Jose Luis", "Jose"},
                          Case{"\xC3\x81lvaro", "\xC3\x81lva"}}) {  // "Álvaro": Á is two bytes
        field.SetText(c.typed);
        EXPECT_EQ(field.text(), c.kept);
        EXPECT_EQ(label.text(), c.kept);
    }
    field.ActivateInputField();
    field.DeactivateInputField();
    field.DeactivateInputField();  // not editing: no second end
    // SetText never raises onEndEdit, so the three sets above add nothing. Only the first
    // deactivation reports, with the text held at that moment.
    EXPECT_EQ(edits, (std::vector<std::string>{"\xC3\x81lva"}));
}

TEST_F(WidgetValues, DropdownShowsTheChosenOptionAndClampsToItsList) {
    auto& dropdown = Create("Course").AddComponent<engine::Dropdown>();
    auto& caption = Create("Caption").AddComponent<engine::RichText>();
    dropdown.captionText = &caption;
    dropdown.options = {"Forest", "Tropical", "Dubai"};
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    dropdown.SetValue(1);
    EXPECT_EQ(caption.text(), "Tropical");
    // With three options the valid indices are 0 to 2, so 7 becomes 2 and -1 becomes 0. Listeners
    // hear the clamped index.
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.value(), 2);
    dropdown.SetValue(-1);
    EXPECT_EQ(caption.text(), "Forest");
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 0}));
    dropdown.options.clear();
    // With no options there is no index to clamp to, and the caption must be emptied rather than
    // keep "Forest".
    dropdown.SetValue(3);
    EXPECT_EQ(caption.text(), "");
}

TEST(RuntimeMesh, RefusesBrokenTrianglesAndFacesItsWinding) {
    engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    // Two indices don't make a whole triangle, and in the next call index 3 is past the last of
    // three vertices. Both throw and leave the triangle list empty.
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_TRUE(mesh.triangles().empty());
    mesh.SetTriangles({0, 1, 2});  // clockwise seen from above
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    // The cross product of the first two edges, (0, 0, 1) and (1, 0, 0), is (0, 1, 0). Swapping
    // two indices would turn the normal down.
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 1, 0));
    EXPECT_EQ(mesh.bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 0, 1));
}

TEST(LineRenderer, KeepsItsPointCountWhatEverIndexIsWritten) {
    engine::LineRenderer line;
    line.SetPosition(1, Vector3(0, 0, 20));
    line.SetPosition(2, Vector3(1, 1, 1));
    line.SetPosition(-1, Vector3(1, 1, 1));
    // A new line has two points, so only index 1 of the three writes is in range. Writing past the
    // end doesn't grow the line, and reading past it gives the zero vector.
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 20));
    EXPECT_EQ(line.GetPosition(5), Vector3(0, 0, 0));
}

}  // namespace
