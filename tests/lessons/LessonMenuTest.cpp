/*
 * Drives the lesson menu's paging through four buttons and checks what the player would see. The
 * fixture wires the page by hand, Arrive hands it a list as a service reply would, and Shown
 * flattens the visible labels and paging buttons into one list. A single comparison therefore
 * covers names, order and visibility. A list must arrive before the paging calls mean anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Response.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "lessons/ConfigModeLearning.h"
#include "lessons/LearningClassButton.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::ConfigModeLearning;

class LessonMenu : public testing_support::WorldTest {
protected:
    LessonMenu() : page(Create("MenuLearning").AddComponent<ConfigModeLearning>()) {
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& object = Create("Lesson" + std::to_string(i));
            auto& button = object.AddComponent<Tarsel::LearningClassButton>();
            // Shown reads the text through this label, so it has to be set before a list arrives.
            button._label = &object.AddComponent<engine::RichText>("");
            page.buttons.emplace_back(&button);
        }
        page.previousPageButton = &Create("Previous").AddComponent<engine::Button>();
        page.nextPageButton = &Create("Next").AddComponent<engine::Button>();
    }
    // Rows are named Lesson0 up to one below the count; a count of 0 delivers a successful but
    // empty list.
    void Arrive(int classes) {
        Tarsel::ClassList list;
        for (int i = 0; i < classes; ++i) {
            list.rows.push_back({"Lesson" + std::to_string(i)});
        }
        page.ShowAllClasses(Tarsel::Response::CreateResponseOK(), list);
    }
    // The lessons shown, then "<" and ">" for the paging buttons shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& b : page.buttons) {
            if (b->gameObject().activeSelf()) {
                shown.push_back(b->_label->text());
            }
        }
        if (page.previousPageButton->gameObject().activeSelf()) {
            shown.push_back("<");
        }
        if (page.nextPageButton->gameObject().activeSelf()) {
            shown.push_back(">");
        }
        return shown;
    }
    ConfigModeLearning& page;
};

using Names = std::vector<std::string>;

TEST_F(LessonMenu, TenLessonsOnPagesOfFour) {
    Arrive(10);
    EXPECT_EQ(Shown(), (Names{"Lesson0", "Lesson1", "Lesson2", "Lesson3", ">"}));
    page.GoNextPage();
    EXPECT_EQ(Shown(), (Names{"Lesson4", "Lesson5", "Lesson6", "Lesson7", "<", ">"}));
    page.GoNextPage();
    EXPECT_EQ(Shown(), (Names{"Lesson8", "Lesson9", "<"}));
}

TEST_F(LessonMenu, EightLessonsLeaveAnEmptyThirdPageAndNoneShowNothing) {
    Arrive(8);
    page.GoNextPage();
    EXPECT_EQ(Shown(), (Names{"Lesson4", "Lesson5", "Lesson6", "Lesson7", "<", ">"}));
    // Eight rows fill two pages of four exactly, yet the second page still offers ">", so a third
    // page with no lessons can be reached.
    page.GoNextPage();
    EXPECT_EQ(Shown(), Names{"<"});
    // Two steps back undo the two forward, so the empty list arrives on the first page.
    page.GoPreviousPage();
    page.GoPreviousPage();
    Arrive(0);
    EXPECT_EQ(Shown(), Names{});
}

TEST_F(LessonMenu, AFailedListChangesNothing) {
    Arrive(2);
    Tarsel::Response failed;
    failed.status = Tarsel::Response::Status::Error;
    // The failed reply carries an empty list: had the page taken it, both names would be gone.
    page.ShowAllClasses(failed, Tarsel::ClassList{});
    EXPECT_EQ(Shown(), (Names{"Lesson0", "Lesson1"}));
}

}  // namespace
