/*
 * Checks the overlay that lists test objects as toggles and shows the frame rate. The fixture
 * builds the canvas by name and keeps the profiler's object inactive, so that each test can fill
 * testObjects or remove the canvas first. Activating the object and running frames then lets the
 * profiler find its canvas and build the toggles.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "round/Profiler.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using Tarsel::Profiler;

// The developers' overlay: a canvas with its options area and frame-rate text.
class ProfilerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        SceneObject& canvas = Create(Profiler::kCanvasName);
        options_ = &SceneObject::Create("Options", canvas.transform());
        fps_ = &SceneObject::Create("textFPS", canvas.transform()).AddComponent<engine::Text>();
        SceneObject& toggle = scene().CreateTemplate("ToggleTemplate");
        toggle.AddComponent<engine::Toggle>();
        SceneObject::Create("Label", toggle.transform()).AddComponent<engine::RichText>();
        profilerObject_ = &Create("Profiler");
        // Must come before the component is added, because the toggle template and the test
        // objects are not set yet.
        profilerObject_->SetActive(false);
        profiler_ = &profilerObject_->AddComponent<Profiler>();
        profiler_->toggleTemplate = &toggle;
    }
    // A toggle has the same index as its test object, since a null entry takes a slot as well.
    SceneObject& Toggle(int i) { return *profiler_->toggles()[static_cast<std::size_t>(i)]; }
    std::string Label(int i) {
        return Toggle(i)
            .transform()
            .Find("Label")
            ->gameObject()
            .GetComponent<engine::RichText>()
            ->text();
    }

    SceneObject* options_ = nullptr;
    engine::Text* fps_ = nullptr;
    SceneObject* profilerObject_ = nullptr;
    Profiler* profiler_ = nullptr;
};

TEST_F(ProfilerTest, OneToggleForEachTestObjectInColumnsOfEight) {
    for (int i = 0; i < 10; ++i) {
        profiler_->testObjects.emplace_back(&Create("TestObjectWithALongName" + std::to_string(i)));
    }
    // A missing object still gets a toggle, which is labelled as such and cannot be used.
    profiler_->testObjects[3] = nullptr;
    profilerObject_->SetActive(true);
    Step();
    ASSERT_EQ(profiler_->toggles().size(), 10u);
    EXPECT_EQ(Toggle(0).transform().parent(), &options_->transform());
    // Rows are 85 apart and start at 260, so the last row of the first column is at 260 - 595 =
    // -335.
    EXPECT_EQ(Toggle(7).transform().localPosition(),
              engine::Vector3(-444.0f, 260.0f - 7 * 85.0f, 0));
    // Index 9 is column 1, row 1 with eight to a column: x is 80 instead of -444, and y is 260 -
    // 85 = 175.
    EXPECT_EQ(Toggle(9).transform().localPosition(), engine::Vector3(80.0f, 175.0f, 0.0f));
    EXPECT_EQ(Toggle(9).transform().localScale(), engine::Vector3(3.0f, 3.0f, 1.0f));
    // Labels are cut to 16 characters, which here drops the number at the end.
    EXPECT_EQ(Label(0), "TestObjectWithAL");
    EXPECT_EQ(Label(3), "[NullReference]");
    EXPECT_FALSE(Toggle(3).GetComponent<engine::Toggle>()->interactable());

    SceneObject& target = *profiler_->testObjects[1];
    // The toggle drives the active state of its object in both directions.
    Toggle(1).GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_FALSE(target.activeSelf());
    Toggle(1).GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(target.activeSelf());
}

TEST_F(ProfilerTest, TheFrameRateIsShownOnceASecond) {
    profilerObject_->SetActive(true);
    Step(50);
    // Fifty frames of 20 ms do not yet bring the first text; five more do.
    EXPECT_EQ(fps_->text(), "");
    Step(5);
    // About 50 frames of 20 ms made the second that passed.
    ASSERT_EQ(fps_->text().rfind("FPS: ", 0), 0u) << fps_->text();
    // The digits begin after the five characters of "FPS: ", which the assertion above has made
    // sure of. The range allows for the exact frame in which the second is completed.
    const int frames = std::stoi(fps_->text().substr(5));
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 53);
}

TEST_F(ProfilerTest, NoCanvasNoOverlay) {
    // Removed while the profiler is still inactive, so it finds no canvas when it wakes.
    engine::Destroy(*SceneObject::Find(Profiler::kCanvasName));
    Step();
    profiler_->testObjects.emplace_back(&Create("Object"));
    profilerObject_->SetActive(true);
    // Two seconds of frames, past the moment when the frame rate would be written.
    Step(100);
    EXPECT_TRUE(profiler_->toggles().empty());
}

}  // namespace
