/*
 * Plays slide shows and sprite animations in fixed time steps and checks the picture, tint and
 * helper objects at chosen moments. A page change darkens the old page, swaps the sprite,
 * brightens the new one and then switches on its extra objects; opening starts with the
 * brightening. The show is a menu screen, so closing and reopening it goes through MenuManager.
 * The animation tests use step lengths that fit the frame time, which makes the frame on show
 * predictable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "platform/MenuManager.h"
#include "platform/SpriteAnimations.h"
#include "platform/SpriteSlideShower.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class SlideShowTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::SceneObject& canvas = Create("Canvas");
        menus_ = &canvas.AddComponent<MenuManager>();
        engine::SceneObject& homeObject = Create("Home");
        menus_->home = &homeObject.AddComponent<MenuBase>();
        menus_->Initialize();

        engine::SceneObject& object = Create("Slides");
        // Kept inactive while image, buttons and slides are filled in; opening the show makes it
        // active.
        object.SetActive(false);
        show_ = &object.AddComponent<SpriteSlideShower>();
        show_->_image = &object.AddComponent<engine::Image>();
        show_->_nextSlide =
            &engine::SceneObject::Create("Next", object.transform()).AddComponent<engine::Button>();
        show_->_previousSlide =
            &engine::SceneObject::Create("Prev", object.transform()).AddComponent<engine::Button>();
        // Each page gets its own texture, so comparing sprite pointers tells the pages apart.
        // Texts and extras start switched off, so one found active was turned on by the show.
        for (int page = 0; page < 4; ++page) {
            SpriteSlide slide;
            slide.sprite = std::make_shared<engine::Texture>();
            slide.textSlide =
                &engine::SceneObject::Create("Text" + std::to_string(page), object.transform());
            slide.textSlide->SetActive(false);
            slide.toEnable.emplace_back(
                &engine::SceneObject::Create("Extra" + std::to_string(page), object.transform()));
            slide.toEnable.back()->SetActive(false);
            show_->_slides.push_back(slide);
        }
        // The last page hides both buttons; the button test clears this flag first to see the
        // plain behaviour.
        show_->_slides[3]._hidePrevNextButtons = true;
    }
    const engine::Color& Tint() const { return show_->_image->color(); }
    bool Shows(int page) const { return show_->_image->sprite() == show_->_slides[page].sprite; }
    bool Extra(int page) const { return show_->_slides[page].toEnable[0]->activeSelf(); }
    bool Next() const { return show_->_nextSlide->gameObject().activeSelf(); }
    bool Prev() const { return show_->_previousSlide->gameObject().activeSelf(); }

    MenuManager* menus_ = nullptr;
    SpriteSlideShower* show_ = nullptr;
};

TEST_F(SlideShowTest, OpeningAtAPageBrightensItFromBlackWithoutDarkeningFirst) {
    show_->OpenSlide(2);
    // A single frame is enough to tell: the sprite is already page 2 and nearly black, whereas
    // darkening first would start from a bright image.
    Step(1, kFrame);
    EXPECT_TRUE(Shows(2));
    EXPECT_LT(Tint().r, 0.2f);
    EXPECT_TRUE(show_->_slides[2].textSlide->activeSelf());
    EXPECT_FALSE(Extra(2));
    Step(10, kFrame);  // 0.2 s
    EXPECT_EQ(Tint(), show_->_slideDefaultColor);
    EXPECT_TRUE(Extra(2));
    EXPECT_TRUE(Next());
    EXPECT_TRUE(Prev());
}

TEST_F(SlideShowTest, ANextClickDarkensSwitchesBrightensAndOnlyThenShowsThePagesObjects) {
    show_->OpenSlide(0);
    Step(12, kFrame);
    show_->OnNextSlideButton();
    // Checked before any step: texts and extras change within the click, while the image waits
    // until the old page is dark.
    EXPECT_FALSE(Extra(0));
    EXPECT_TRUE(show_->_slides[1].textSlide->activeSelf());
    EXPECT_FALSE(show_->_slides[0].textSlide->activeSelf());
    Step(5, kFrame);
    EXPECT_TRUE(Shows(0)) << "still darkening the old page";
    EXPECT_LT(Tint().r, 0.7f);
    Step(6, kFrame);
    EXPECT_TRUE(Shows(1));
    EXPECT_FALSE(Extra(1));
    Step(10, kFrame);
    EXPECT_EQ(Tint(), show_->_slideDefaultColor);
    EXPECT_TRUE(Extra(1));
}

TEST_F(SlideShowTest, TheButtonsFollowThePageAndTheLastPageStopsTheSteps) {
    struct Case {
        int page;
        bool next, prev;
    };
    show_->_slides[3]._hidePrevNextButtons = false;
    show_->OpenSlide(0);
    for (const Case& c :
         {Case{0, true, false}, Case{1, true, true}, Case{2, true, true}, Case{3, false, true}}) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(show_->_currentSlide, c.page);
        EXPECT_EQ(Next(), c.next);
        EXPECT_EQ(Prev(), c.prev);
        show_->OnNextSlideButton();
        // 25 frames outlast a full change, which the test above sees finished 21 frames after the
        // click.
        Step(25, kFrame);
    }
    EXPECT_EQ(show_->_currentSlide, 3) << "nothing past the last page";
    show_->_slides[3]._hidePrevNextButtons = true;
    // The flag was changed on a page that is already open, so the buttons are refreshed by hand.
    show_->UpdateNextPreviousButtons();
    EXPECT_FALSE(Next());
    EXPECT_FALSE(Prev());
}

TEST_F(SlideShowTest, AChangeDuringATransitionEndsOnTheCurrentPageAndClosingStartsOver) {
    show_->OpenSlide(0);
    Step(3, kFrame);
    // The first click comes while page 0 is still brightening, the second two frames into the
    // change to page 1. The show must settle on page 2 at full brightness, without an older
    // transition bringing back page 1.
    show_->OnNextSlideButton();
    Step(2, kFrame);
    show_->OnNextSlideButton();
    Step(40, kFrame);
    EXPECT_TRUE(Shows(2));
    EXPECT_EQ(Tint(), show_->_slideDefaultColor);
    EXPECT_TRUE(Extra(2));

    menus_->Back();
    EXPECT_FALSE(show_->gameObject().activeSelf());
    EXPECT_FALSE(Extra(2)) << "hidden with the screen";
    menus_->Open(*show_);
    // The show was closed on page 2; reopened through the menu it begins at page 0.
    Step(12, kFrame);
    EXPECT_EQ(show_->_currentSlide, 0);
    EXPECT_TRUE(Shows(0));
}

class SpriteAnimationTest : public testing_support::WorldTest {};

TEST_F(SpriteAnimationTest, ASheetRunsOnceFromTheTopLeftAndStaysOnTheBottomRight) {
    engine::SceneObject& object = Create("Smoke");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>("Shared");
    renderer.SetMaterial(shared);
    auto& sheet = object.AddComponent<SpriteSheetAnimation>();
    // A scale of 0.2 both ways means 5 by 5 cells, so 25 frames of 0.1 s give 2.5 s.
    EXPECT_FLOAT_EQ(sheet.RunTimeInSeconds(), 2.5f);
    Step(1, 0.05f);
    ASSERT_NE(sheet.materialCopy, nullptr);
    EXPECT_NE(sheet.materialCopy, shared);
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(sheet.materialCopy->GetTextureScale("_MainTex"), engine::Vector2(0.2f, 0.2f));
    Step(1, 0.05f);
    // Texture offsets count from the bottom, so the top row of five sits at 0.8. Two more steps
    // move one column right, to 0.2.
    EXPECT_EQ(sheet.materialCopy->GetTextureOffset("_MainTex"), engine::Vector2(0.0f, 0.8f));
    Step(2, 0.05f);  // 0.1 s a frame
    EXPECT_EQ(sheet.materialCopy->GetTextureOffset("_MainTex"), engine::Vector2(0.2f, 0.8f));
    // 5 s is twice the run time; a looping sheet would not be held on its last cell.
    Step(100, 0.05f);
    EXPECT_EQ(sheet.materialCopy->GetTextureOffset("_MainTex"), engine::Vector2(0.8f, 0.0f));
}

TEST_F(SpriteAnimationTest, AnImageFlipBookShowsEachSpriteItsShareAndWraps) {
    engine::SceneObject& object = Create("Spinner");
    auto& flip = object.AddComponent<ImageAnimation>();
    flip.image = &object.AddComponent<engine::Image>();
    flip.fps = 8.0f;
    for (int i = 0; i < 4; ++i) {
        flip.sprites.push_back(std::make_shared<engine::Texture>());
    }
    const int expected[] = {0, 1, 2, 3, 0, 1};
    for (int shown : expected) {
        SCOPED_TRACE(shown);
        // No sprite is set until the first step, hence the null for frame 0 at the start; on its
        // second turn sprite 0 is expected.
        EXPECT_EQ(flip.image->sprite(), shown == 0 && flip.currentFrame == 0.0f
                                            ? nullptr
                                            : flip.sprites[static_cast<std::size_t>(shown)]);
        // At 8 frames a second one step of 0.125 s is exactly one frame, and both numbers are
        // exact in binary, so no rounding shifts a change. After sprite 3 the index (3 + 1) % 4
        // leads back to 0.
        Step(1, 0.125f);
        EXPECT_EQ(flip.image->sprite(), flip.sprites[static_cast<std::size_t>((shown + 1) % 4)]);
    }
}

}  // namespace
