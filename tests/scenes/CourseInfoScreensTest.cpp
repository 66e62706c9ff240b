#include <gtest/gtest.h>

#include <string>

#include "course/CourseInfoMenu.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "tests/support/GameProgram.h"

namespace {

using namespace Tarsel;

class CourseInfoScreensInGame : public golftest::GameProgram {};

// The main menu's course information button opens the chosen course's screen (Quenby until the
// player chooses another), whose card fills from the course service's records.
TEST_F(CourseInfoScreensInGame, TheMainMenuOpensTheChosenCoursesCardWithItsRecords) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(ClickLaserAt("Canvas/MainMenu/ButtonCourseInfo"));
    CourseInfoMenu* shown = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (CourseInfoMenu* menu : engine::FindObjectsOfType<CourseInfoMenu>()) {
                if (!menu->_holesInfo.empty()) {
                    shown = menu;
                }
            }
            return shown != nullptr;
        },
        600, kFrame));
    EXPECT_EQ(shown->course, Course::quenby);
    EXPECT_EQ(shown->_holesInfo.size(), 18u);
    EXPECT_EQ(shown->_textHole->GetComponent<engine::RichText>()->text(),
              "Hole <color=#FDFDFD>1</color>");
    EXPECT_EQ(shown->_textPar->GetComponent<engine::RichText>()->text(),
              "Par <color=#FDFDFD>" + std::to_string(shown->_holesInfo[0].par) + "</color>");
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

}  // namespace
