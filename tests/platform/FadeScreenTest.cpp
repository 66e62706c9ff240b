/*
 * Checks a loading screen that covers and uncovers the view in two stages. A single coverage
 * value, alpha, runs from 0 to 2: the first unit fades the background in and the second fades the
 * picture over it. FadeOut raises the value and FadeIn lowers it frame by frame, and each runs its
 * action once when the end is reached. The tests step the world until that action has run, then
 * look at the coverage, the graphics and whether the object is still active.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/FadeScreen.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::FadeScreen;

class FadeScreenTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::SceneObject& object = Create("LoadingScreen");
        fade_ = &object.AddComponent<FadeScreen>();
        fade_->background = &Child("Background").AddComponent<engine::Image>();
        fade_->loadingImage = &Child("LoadingImage").AddComponent<engine::Image>();
        fade_->text = &Child("Text").AddComponent<engine::RichText>("Loading");
        fade_->nextLoadingSprite =
            std::make_shared<engine::Texture>("Tip", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 255});
        // Switched off last, once the graphics are attached, so each test starts with a hidden
        // screen and has to see it shown by the code under test.
        object.SetActive(false);
    }
    engine::SceneObject& Child(const char* name) {
        return engine::SceneObject::Create(name, fade_->transform());
    }
    FadeScreen& fade() { return *fade_; }
    bool shown() const { return fade_->gameObject().activeSelf(); }
    // Frames until `done` holds, at most `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit = 400) {
        // A frame is run before each check, so even a condition that already holds costs one
        // frame. The default limit of 400 frames is 8 s, ample for a full fade of about 4.3 s, and
        // -1 makes the callers' ASSERT_GT fail.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    FadeScreen* fade_ = nullptr;
};

TEST_F(FadeScreenTest, CoveringRunsItsActionOnceWhenFullyCoveredAboutFourSecondsLater) {
    int runs = 0;
    float coverageAtAction = -1.0f;
    fade().FadeOut(
        [&] {
            ++runs;
            coverageAtAction = fade().alpha;
        },
        true);
    EXPECT_TRUE(shown());
    EXPECT_EQ(fade().loadingImage->sprite(), fade().nextLoadingSprite);
    EXPECT_EQ(runs, 0) << "never within the call";

    const float start = engine::Time::time();
    ASSERT_GT(FramesUntil([&] { return runs > 0; }), 0);
    const float took = engine::Time::time() - start;
    // The background stage rises at 0.3 a second and takes 3.33 s, the picture stage takes one
    // more second, and together that is about 4.33 s.
    EXPECT_NEAR(took, 1.0f / 0.3f + 1.0f, 0.05f);
    EXPECT_EQ(coverageAtAction, 2.0f);
    EXPECT_EQ(fade().inc, 0);
    EXPECT_EQ(fade().background->alpha(), 1.0f);
    EXPECT_EQ(fade().loadingImage->alpha(), 1.0f);
    Step(100);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shown()) << "covered stays shown";
}

TEST_F(FadeScreenTest, BothStagesFillInTurn) {
    fade().FadeOut(nullptr, true);
    Step(100);  // 2 s: the background is on its way, the picture has not started
    EXPECT_NEAR(fade().background->alpha(), 0.6f, 0.01f);
    EXPECT_EQ(fade().loadingImage->alpha(), 0.0f);
    EXPECT_EQ(fade().text->alpha(), 0.0f) << "the text fades with the picture";
    // Now 4 s in: the background filled after 3.33 s, and the picture has been fading in since
    // then.
    Step(100);
    EXPECT_EQ(fade().background->alpha(), 1.0f);
    EXPECT_GT(fade().loadingImage->alpha(), 0.0f);
}

TEST_F(FadeScreenTest, UncoveringEndsHiddenBeforeItsActionRuns) {
    // Showing the screen first makes the later check meaningful: if it is hidden when the action
    // runs, the fade must have hidden it.
    fade().Show();
    bool shownAtAction = true;
    int runs = 0;
    fade().FadeIn(
        [&] {
            ++runs;
            shownAtAction = shown();
        },
        true);
    ASSERT_GT(FramesUntil([&] { return runs > 0; }), 0);
    EXPECT_FALSE(shownAtAction);
    EXPECT_EQ(fade().alpha, 0.0f);
    EXPECT_EQ(fade().background->alpha(), 0.0f);
}

TEST_F(FadeScreenTest, CoveringAnAlreadyCoveredScreenStartsNothingAndNeverRunsTheAction) {
    int first = 0;
    fade().FadeOut([&] { ++first; }, true);
    ASSERT_GT(FramesUntil([&] { return first > 0; }), 0);

    int second = 0;
    fade().FadeOut([&] { ++second; }, false);
    EXPECT_EQ(fade().inc, 0);
    // 300 frames are 6 s, longer than a whole covering, so an action that was merely postponed
    // would have run by now. A caller must not count on its action when the screen is already
    // covered.
    Step(300);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(fade().loadingImage->sprite(), fade().nextLoadingSprite) << "picture still renewed";
}

TEST_F(FadeScreenTest, ACoveringReversedMidwayUncoversFromWhereItWas) {
    fade().FadeOut(nullptr, true);
    // Stopped halfway through the second stage, with the background full and the picture partly
    // visible.
    ASSERT_GT(FramesUntil([&] { return fade().alpha >= 1.5f; }), 0);
    const float reachedAt = fade().alpha;
    int runs = 0;
    // With false as the last argument the fade starts from the current coverage, which is why
    // alpha is unchanged straight after the call and only falls on the next frame.
    fade().FadeIn([&] { ++runs; }, false);
    EXPECT_EQ(fade().alpha, reachedAt) << "no jump";
    Step();
    EXPECT_LT(fade().alpha, reachedAt);
    ASSERT_GT(FramesUntil([&] { return runs > 0; }), 0);
    EXPECT_FALSE(shown());
}

TEST_F(FadeScreenTest, DelayedUncoveringShowsFullCoverAtOnce) {
    fade().gameObject().SetActive(true);
    int runs = 0;
    fade().FadeIn(1.0f, [&] { ++runs; });
    EXPECT_EQ(fade().alpha, 2.0f);
    EXPECT_EQ(fade().loadingImage->alpha(), 1.0f);
    // 45 frames are 0.9 s, just inside the one-second delay; the ten after them bring it to 1.1 s,
    // by which time the coverage has begun to fall.
    Step(45);
    EXPECT_EQ(fade().alpha, 2.0f) << "still waiting";
    Step(10);
    EXPECT_LT(fade().alpha, 2.0f);
    ASSERT_GT(FramesUntil([&] { return runs > 0; }), 0);
    EXPECT_EQ(runs, 1);
}

// The loading screen of "GameLogic" is built switched off and has never been shown.
TEST_F(FadeScreenTest, DelayedUncoveringOfAScreenNeverShownBeforeStillRuns) {
    int runs = 0;
    fade().FadeIn(1.0f, [&] { ++runs; });
    EXPECT_FALSE(shown()) << "setting the coverage does not show the screen";
    // 1.1 s have passed, just over the delay. The object was inactive throughout the wait, so the
    // countdown must not depend on the screen itself being active.
    Step(55);
    EXPECT_TRUE(shown() || runs > 0) << "the delayed uncovering started";
    ASSERT_GT(FramesUntil([&] { return runs > 0; }), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(shown());
}

TEST_F(FadeScreenTest, CoverageSplitsIntoBackgroundAndPicture) {
    struct Case {
        float alpha;
        bool textFirst;
        float background, picture, text;
    };
    // The background shows alpha up to 1 and the picture shows whatever exceeds 1, so 1.01 gives 1
    // and 0.01. The text follows the picture, or the background when textFirst is set, which is
    // why it reads 0.01 in one case and 1 in the other.
    const Case cases[] = {
        {0.5f, false, 0.5f, 0.0f, 0.0f},    {0.5f, true, 0.5f, 0.0f, 0.5f},
        {1.01f, false, 1.0f, 0.01f, 0.01f}, {1.01f, true, 1.0f, 0.01f, 1.0f},
        {2.0f, false, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        fade().textFirst = c.textFirst;
        fade().SetAlpha(c.alpha);
        EXPECT_FLOAT_EQ(fade().background->alpha(), c.background) << c.alpha;
        EXPECT_NEAR(fade().loadingImage->alpha(), c.picture, 1e-5f) << c.alpha;
        EXPECT_NEAR(fade().text->alpha(), c.text, 1e-5f) << c.alpha << " " << c.textFirst;
    }
    EXPECT_FALSE(shown()) << "painting does not show the screen";
}

TEST_F(FadeScreenTest, AScreenWithoutGraphicsStillFades) {
    // Each graphic is optional: with all three null the coverage still has to advance to 2 and run
    // the action.
    fade().background = nullptr;
    fade().loadingImage = nullptr;
    fade().text = nullptr;
    int runs = 0;
    fade().FadeOut([&] { ++runs; }, true);
    ASSERT_GT(FramesUntil([&] { return runs > 0; }), 0);
    fade().Hide();
    EXPECT_FALSE(shown());
    EXPECT_EQ(fade().alpha, 2.0f) << "hiding keeps the coverage";
}

}  // namespace
