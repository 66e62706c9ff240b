/*
 * Checks that a bubble is shown when it fits its frame and refused when it does not. The fixture
 * builds a 100 by 60 frame with an image and a text inside, wires them to the component and leaves
 * the bubble hidden, so a bubble seen later was shown by the call under test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "lessons/UIBubble.h"
#include "tests/support/WorldTest.h"

namespace {

class Bubble : public testing_support::WorldTest {
protected:
    Bubble() {
        engine::SceneObject& frame = Create("Frame");
        // The frame stays inactive until the references and the default size are set, so the
        // component wakes fully wired.
        frame.SetActive(false);
        frame.AddComponent<engine::RectTransform>().sizeDelta = engine::Vector2(100.0f, 60.0f);
        engine::SceneObject& image = engine::SceneObject::Create("Bubble", frame.transform());
        image.AddComponent<engine::RectTransform>();
        bubble = &frame.AddComponent<Tarsel::UIBubble>();
        bubble->_bubble = &image.AddComponent<engine::Image>();
        bubble->_bubbleText = &image.AddComponent<engine::RichText>("");
        // The default of 80 by 40 fits the frame, which the call with text alone relies on.
        bubble->_defaultBubbleSize = engine::Vector2(80.0f, 40.0f);
        frame.SetActive(true);
        bubble->SetBubbleActive(false);
    }
    Tarsel::UIBubble* bubble = nullptr;
};

TEST_F(Bubble, ABubbleThatFitsItsFrameIsShownWithItsText) {
    bubble->ShowBubble("Keep your head still");
    EXPECT_TRUE(bubble->_bubble->gameObject().activeSelf());
    EXPECT_EQ(bubble->_bubbleText->text(), "Keep your head still");
    EXPECT_EQ(Tarsel::UIBubble::GetSizeFromRatio(3.0f), engine::Vector2(1.0f, 1.0f));
}

TEST_F(Bubble, ABubbleTooLargeForItsFrameIsRefusedAndStaysHidden) {
    try {
        bubble->ShowBubble(engine::Vector2(0.0f, 0.0f), engine::Vector2(200.0f, 10.0f), "Too wide");
        // Reached only when nothing was thrown; a width of 200 exceeds the frame's 100.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Thats not a valid Bubble position/size");
    }
    EXPECT_FALSE(bubble->_bubble->gameObject().activeSelf());
    // The text is already replaced when the size is refused; only the showing is held back.
    EXPECT_EQ(bubble->_bubbleText->text(), "Too wide");
}

}  // namespace
