/*
 * Drives the instruction pages and the round and course menus through the menu manager, and checks
 * which screen is current afterwards. The screens share state through the stored preferences:
 * ShowInstructions decides whether the instructions open from the main menu, and DefaultCourse
 * carries the chosen course between screens. The menus read these values as they open, so a test
 * stores a value first and then opens the screen. Some steps call the menus directly, while others
 * click buttons with the laser and step frames until the change has taken effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "displays/MenuCourseSelection.h"
#include "displays/MenuInstructions.h"
#include "displays/MenuInstructionsZELK.h"
#include "displays/MenuRounds.h"
#include "displays/MenuRuvazo.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/Checkbox.h"
#include "round/GolfManager.h"
#include "tests/displays/SetupMenusFixture.h"

namespace {

using Tarsel::MenuInstructions;

class Instructions : public setuptest::SetupMenus {
protected:
    MenuInstructions& instructions() { return Screen<MenuInstructions>("MenuInstructions"); }
};

TEST_F(Instructions, TheyShowUntilTickedAwayAndAlwaysOutsideTheMainMenu) {
    struct Case {
        int stored;
        bool mainMenu;
        const char* opens;
    };
    // A stored 1 shows the instructions and a stored 0 skips to the quick menu, but only in the
    // main menu. In a game they open even with 0, without the area for continuing.
    for (const Case& c : {Case{1, true, "MenuInstructions"}, Case{0, true, "MenuQuickZELK"},
                          Case{0, false, "MenuInstructions"}}) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.mainMenu ? " in the menu" : " in a game"));
        // Going home first makes sure the current menu is the result of this case and not left
        // from the one before.
        Tarsel::MenuManager::main()->Home();
        world().prefs().SetInt("ShowInstructions", c.stored);
        gm().mainMenu = c.mainMenu;
        // The box is ticked beforehand, so finding it clear afterwards proves that opening the
        // instructions resets it.
        instructions().tglShow->Check(true, false);
        instructions().OpenZELKInstructionsOrMenu();
        EXPECT_EQ(CurrentMenu(), c.opens);
        if (std::string(c.opens) == "MenuInstructions") {
            EXPECT_FALSE(instructions().tglShow->GetBool());
            EXPECT_EQ(instructions().continueArea->activeSelf(), c.mainMenu);
        }
    }
    gm().mainMenu = true;
}

TEST_F(Instructions, ATickedBoxHidesThemFromThenOn) {
    Tarsel::MenuManager::main()->Home();
    instructions().OpenZELKInstructionsOrMenu();
    ASSERT_EQ(CurrentMenu(), "MenuInstructions");
    instructions().tglShow->OnClicked();
    // Ticking stores 0 and unticking stores 1. The fallback passed to GetInt is the opposite of
    // the expected value, so a missing key would fail the check.
    EXPECT_EQ(world().prefs().GetInt("ShowInstructions", 1), 0);
    instructions().tglShow->OnClicked();
    EXPECT_EQ(world().prefs().GetInt("ShowInstructions", 0), 1);
    MenuInstructions::ResetAll(world().prefs());
    EXPECT_EQ(world().prefs().GetInt("ShowFastCompetitionsInstructions", 0), 1);
}

TEST_F(Instructions, TheRoundsPageOffersWhatTheChosenCourseAllows) {
    auto& rounds = Screen<Tarsel::MenuRounds>("MenuRounds");
    // This course offers only its special round, so the three regular buttons are shut. The other
    // course below has the regular rounds and hides the special button.
    world().prefs().SetString("DefaultCourse", "dubai");
    Tarsel::MenuManager::main()->Open(rounds);
    EXPECT_FALSE(rounds.buttonFullRound->interactable());
    EXPECT_FALSE(rounds.buttonFront9->interactable());
    EXPECT_FALSE(rounds.buttonBack9->interactable());
    EXPECT_TRUE(rounds.buttonSpecial->gameObject().activeSelf());
    EXPECT_EQ(rounds.textSpecial->text(), "Special 3 holes");

    // The page is closed before the preference changes, because it takes up the new course when it
    // opens again.
    Tarsel::MenuManager::main()->Back();
    world().prefs().SetString("DefaultCourse", "forest");
    Tarsel::MenuManager::main()->Open(rounds);
    EXPECT_TRUE(rounds.buttonFullRound->interactable());
    EXPECT_TRUE(rounds.buttonFront9->interactable());
    EXPECT_FALSE(rounds.buttonSpecial->gameObject().activeSelf());
}

TEST_F(Instructions, TheCourseSelectionRemembersOnlyCoursesOfTheTable) {
    auto& courses = Screen<Tarsel::MenuCourseSelection>("MenuCourseSelection");
    Tarsel::MenuManager::main()->Open(courses);
    EXPECT_EQ(courses.selectedCourse(), "quenby");
    courses.Select("tropical");
    EXPECT_EQ(world().prefs().GetString("DefaultCourse"), "tropical");
    // A name outside the course table is ignored: both the selection and the stored preference
    // keep the last valid course.
    courses.Select("../moon");
    EXPECT_EQ(courses.selectedCourse(), "tropical");
    EXPECT_EQ(world().prefs().GetString("DefaultCourse"), "tropical");

    // A stored name from elsewhere that names no course falls back to the default.
    Tarsel::MenuManager::main()->Back();
    world().prefs().SetString("DefaultCourse", "moon");
    Tarsel::MenuManager::main()->Open(courses);
    EXPECT_EQ(courses.selectedCourse(), "quenby");

    // Dubai goes through the open-tournament instructions.
    courses.Select("dubai");
    courses.GoCourse();
    EXPECT_EQ(CurrentMenu(), "MenuInstructions");
    courses.Select("forest");
    courses.GoCourse();
    EXPECT_EQ(CurrentMenu(), "MenuCourse");
}

TEST_F(Instructions, TheBonusPageHidesTheWayOnWhileItShowsAndTheSlidesOpenOnTheirFirstPage) {
    Tarsel::MenuManager::main()->Home();
    instructions().OpenZELKInstructionsOrMenu();
    ASSERT_EQ(CurrentMenu(), "MenuInstructions");
    ASSERT_TRUE(instructions().continueArea->activeSelf());
    // The bonus page opens over the instructions and hides the area for continuing. Closing it
    // brings the area back and empties its list of hidden objects.
    ASSERT_TRUE(ClickLaserAt("Canvas/MenuInstructions/ButtonRuvazo"));
    Step(2, kFrame);
    auto& bonus = Screen<Tarsel::MenuRuvazo>("MenuRuvazo");
    EXPECT_TRUE(bonus.gameObject().activeSelf());
    EXPECT_FALSE(instructions().continueArea->activeSelf());
    ASSERT_TRUE(ClickLaserAt("Canvas/MenuRuvazo/ButtonClose"));
    Step(2, kFrame);
    EXPECT_FALSE(bonus.gameObject().activeSelf());
    EXPECT_TRUE(instructions().continueArea->activeSelf()) << "shown again on closing";
    EXPECT_TRUE(bonus.hidden.empty());

    ASSERT_TRUE(ClickLaserAt("Canvas/MenuInstructions/ButtonSlides"));
    Step(30, kFrame);
    EXPECT_EQ(CurrentMenu(), "MenuInstructionsZELK");
    auto& slides = Screen<Tarsel::MenuInstructionsZELK>("MenuInstructionsZELK");
    // The index, the picture and the text must agree on slide 0; the second slide's text stays
    // off.
    EXPECT_EQ(slides._currentSlide, 0);
    EXPECT_EQ(slides._image->sprite(), slides._slides[0].sprite);
    EXPECT_TRUE(slides._slides[0].textSlide->activeSelf());
    EXPECT_FALSE(slides._slides[1].textSlide->activeSelf());
}

}  // namespace
