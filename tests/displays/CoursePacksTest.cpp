/*
 * Follows Continue on the course selection screen when the chosen course needs a downloaded pack,
 * when that download fails, and when no pack is needed. The fixture lists one course as
 * downloadable, opens the screen and selects that course; each test then registers the pack of its
 * first hole with the content catalogue, or picks another course, before calling Continue.
 */
#include <gtest/gtest.h>

#include <string>

#include "displays/MenuCourseSelection.h"
#include "engine/content/ContentCatalogue.h"
#include "engine/core/SceneObject.h"
#include "platform/DLCManager.h"
#include "platform/ProgressBar.h"
#include "round/GolfLoader.h"
#include "tests/displays/SetupMenusFixture.h"

namespace {

using Tarsel::GolfLoader;
using Tarsel::Platform::DLCManager;

// The course selection of the game's menus when a course comes as a downloadable pack.
class CoursePacks : public setuptest::SetupMenus {
protected:
    void SetUp() override {
        SetupMenus::SetUp();
        ASSERT_NE(DLCManager::instance(), nullptr) << "placed by the game's scene";
        // Listed before the course is selected, so that the screen already finds it among the
        // downloadable ones.
        DLCManager::instance()->downloadableAssets = {"tropical"};
        courses_ = &Screen<Tarsel::MenuCourseSelection>("MenuCourseSelection");
        Tarsel::MenuManager::main()->Open(*courses_);
        courses_->Select("tropical");
    }
    Tarsel::MenuCourseSelection& courses() { return *courses_; }
    const std::string firstHole = GolfLoader::GetPathForSceneName("TropicalClassic1", false);
    Tarsel::MenuCourseSelection* courses_ = nullptr;
};

TEST_F(CoursePacks, ThePackOfTheFirstHoleIsDownloadedBeforeTheCourseMenuOpens) {
    engine::ContentCatalogue& catalogue = engine::ContentCatalogue::Get();
    // 3000 bytes at 1000 a frame take three frames, which leaves time to see the progress bar
    // before the menu changes.
    catalogue.downloadBytesPerFrame = 1000;
    catalogue.RegisterRemote(firstHole, 3000);
    courses().Continue();
    EXPECT_EQ(CurrentMenu(), "MenuCourseSelection");
    ASSERT_TRUE(DLCManager::instance()->progressBar->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return CurrentMenu() == "MenuCourse"; }, 20, kFrame));
    EXPECT_TRUE(catalogue.IsCached(firstHole));
}

TEST_F(CoursePacks, AFailedDownloadFallsBackToTheDefaultCourse) {
    // The last argument makes the download fail.
    engine::ContentCatalogue::Get().RegisterRemote(firstHole, 3000, false);
    courses().Continue();
    Step(5, kFrame);
    EXPECT_EQ(CurrentMenu(), "MenuCourseSelection");
    EXPECT_EQ(courses().selectedCourse(), courses().defaultCourse);
}

TEST_F(CoursePacks, ACourseWithoutAPackOpensAtOnce) {
    // This course is not in the downloadable list, so the menu is checked without running a frame.
    courses().Select("forest");
    courses().Continue();
    EXPECT_EQ(CurrentMenu(), "MenuCourse");
}

}  // namespace
