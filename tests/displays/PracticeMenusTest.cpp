/*
 * Drives the practice menus from the button call to the running game: the menu asks a loopback
 * server for hole records or weather, frames run until a game has its first turn, and the
 * resulting GameInfo is compared with the choice made. A scripted reply has to be in place before
 * the menu call that needs it. The last tests skip the menus, start a course practice directly and
 * look at the pages of the hole selector.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DistanceUnits.h"
#include "core/SystemConfig.h"
#include "course/PGConfigUI.h"
#include "course/ProceduralTerrain.h"
#include "displays/HolePages.h"
#include "displays/HoleSelectorPanel.h"
#include "displays/MenuPGSelectPractice.h"
#include "displays/MenuPractice.h"
#include "displays/PlayPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "kits/LoopbackServer.h"
#include "platform/OptionSelector.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

constexpr const char* kHolesInfo = "/services/courseHolesInfo.php";

// The hole records of a nine-hole course, numbered from 1.
std::string NineHoles() {
    std::string rows;
    for (int hole = 1; hole <= 9; ++hole) {
        rows += std::string(hole > 1 ? "," : "") + R"({"name":"Hole )" + std::to_string(hole) +
                R"(","holeNum":)" + std::to_string(hole) + R"(,"par":4,"handicap":)" +
                std::to_string(hole) + "}";
    }
    return R"({"status":"ok","msg":{"rows":[)" + rows + "]}}";
}

class PracticeMenusTest : public golftest::GameFixture {
protected:
    MenuPractice& practice() {
        if (practice_ == nullptr) {
            engine::SceneObject& object = Create("MenuPractice");
            practice_ = &object.AddComponent<MenuPractice>();
        }
        return *practice_;
    }
    // Frames until the game that a menu started has its first turn.
    bool Started() {
        // The count is taken at the moment of the call, so this belongs right after the menu call,
        // before a frame is stepped. When one game follows another without a return to the main
        // menu, IsMainMenu() is already false and the risen count alone tells the new game from
        // the old.
        const int before = nextTurns();
        return RunUntil([&] { return nextTurns() > before && !gm().IsMainMenu(); }, 400);
    }

    MenuPractice* practice_ = nullptr;
};

struct CourseButton {
    std::string text;
    int initialTarget;
};

// A course button's text names the course and the hole to start from.
TEST_F(PracticeMenusTest, ACourseButtonStartsHolePracticeFromItsHole) {
    // Scripted once for both rounds; the request count at the end shows that the second opening
    // asks the service again.
    server().Script(kHolesInfo, golftest::LoopbackReply::Json(NineHoles()));
    for (const CourseButton& c : {CourseButton{"forest 7", 7}, CourseButton{"forest", 0}}) {
        SCOPED_TRACE(c.text);
        practice().OpenGolfCourse(c.text);
        ASSERT_TRUE(Started());
        const GameInfo& game = *gm().GetGameInfo();
        EXPECT_EQ(game.courseId, "forest");
        EXPECT_EQ(game.scene, "ForestClassic");
        EXPECT_EQ(game.gameMode, GameMode::Practice);
        EXPECT_EQ(game.scoreType, ScoreType::Classic);
        EXPECT_EQ(game.numHoles, 9);
        EXPECT_EQ(game.initialTarget, game.GetIndexFromHoleNum(c.initialTarget));
        EXPECT_EQ(game.initialTarget, c.initialTarget);
        EXPECT_TRUE(game.clubTypes.empty());
    }
    const auto requests = server().RequestsTo(kHolesInfo);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Field("course"), "forest");
    EXPECT_EQ(requests[0].Field("holeSet"), "All");
}

TEST_F(PracticeMenusTest, NoHoleRecordsStartNothing) {
    // Two failures lead to the same log entry: a refused request, and an accepted one whose rows
    // are empty.
    for (const char* reply :
         {R"({"status":"error","msg":"no course"})", R"({"status":"ok","msg":{"rows":[]}})"}) {
        SCOPED_TRACE(reply);
        server().Script(kHolesInfo, golftest::LoopbackReply::Json(reply));
        practice().OpenGolfCourse("forest 2");
        ASSERT_TRUE(RunUntil([&] { return log().Contains("Error getting hole info"); }, 400));
        Step(20);
        EXPECT_TRUE(gm().IsMainMenu());
        // Without the clearing, the second round would find the first round's error and stop
        // waiting before its own reply had been handled.
        log().Clear();
    }
}

TEST_F(PracticeMenusTest, AButtonTextWithoutANumberStartsFromTheFirstHole) {
    server().Script(kHolesInfo, golftest::LoopbackReply::Json(NineHoles()));
    // The word after the space is not a number; the menu logs that, falls back to target 0 and
    // still starts the game.
    practice().OpenGolfCourse("forest seven");
    ASSERT_TRUE(Started());
    EXPECT_EQ(gm().GetGameInfo()->initialTarget, 0);
    EXPECT_TRUE(log().Contains("MenuPractice: no hole number in \"forest seven\""));
}

TEST_F(PracticeMenusTest, TheDrivingRangeStartsAsAPracticeOfDistance) {
    practice().OpenDrivingRange();
    ASSERT_TRUE(Started());
    EXPECT_EQ(gm().GetGameInfo()->scene, "ForestDR");
    EXPECT_EQ(gm().GetGameInfo()->scoreType, ScoreType::Distance);
    EXPECT_EQ(gm().GetGameInfo()->gameMode, GameMode::Practice);
}

TEST_F(PracticeMenusTest, APracticeStartsInTheWindOfItsSceneOrInCalmAirWithoutOne) {
    struct Case {
        const char* what;
        const char* reply;
        float speed;
        float direction;
    };
    // With the refused case second, the expected zeros also show that the 3.5 and 45 of the game
    // before are not carried over. In the served reply msg is a string that itself holds JSON,
    // hence the escaped quotes.
    for (const Case& c :
         {Case{"served", R"({"status":"ok","msg":"{\"windSpeed\":3.5,\"windDirection\":45}"})",
               3.5f, 45.0f},
          Case{"refused", R"({"status":"error","msg":"no weather"})", 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.what);
        server().Script("/services/weatherGetInfo.php", golftest::LoopbackReply::Json(c.reply));
        practice().OpenDrivingRange();
        ASSERT_TRUE(Started());
        EXPECT_FLOAT_EQ(gm().GetGameInfo()->windSpeed, c.speed);
        EXPECT_FLOAT_EQ(gm().GetGameInfo()->windDirection, c.direction);
    }
    // The weather request names the scene in its course field, here ForestDR, not a course id such
    // as forest.
    EXPECT_EQ(server().RequestsTo("/services/weatherGetInfo.php").front().Field("course"),
              "ForestDR");
}

// The drill's distance is given in the display height unit and kept in metres.
TEST_F(PracticeMenusTest, ThePuttingDrillKeepsItsDistanceInMetres) {
    auto& units = Create("SystemConfig").AddComponent<SystemConfig>();
    auto& drill = Create("MenuPGSelectPractice").AddComponent<MenuPGSelectPractice>();
    // The same input of 10 means 10 feet under US units, 10 x 0.3048 = 3.048 metres, and stays 10
    // under Metric.
    for (auto [system, metres] :
         {std::pair{DistanceUnits::US, 3.048f}, std::pair{DistanceUnits::Metric, 10.0f}}) {
        SCOPED_TRACE(engine::EnumName(system));
        units.unitSystem = system;
        drill.GoPractice(10);
        ASSERT_TRUE(Started());
        const GameInfo& game = *gm().GetGameInfo();
        EXPECT_NEAR(game.distance, metres, 1e-4f);
        EXPECT_EQ(game.numHoles, 1);
        EXPECT_EQ(game.scoreType, ScoreType::PuttingGreen);
        EXPECT_EQ(game.gameMode, GameMode::Practice);
        EXPECT_EQ(game.scene, "ForestPG");
        gm().GoMainMenu();
        ASSERT_TRUE(RunUntil([&] { return gm().IsMainMenu(); }, 300));
        Step(10);
    }
}

struct LayoutCase {
    int holes;
    int page;  // 1 or 2
    // Local x of the active buttons, in button order; empty for a page without holes.
    std::vector<float> shown;
    float prev;  // the previous-page button's x on the second page
};

// The hole selector of course practice: a short row ends where a full row ends.
TEST_F(PracticeMenusTest, TheHoleSelectorLaysItsButtonsOutFromTheRight) {
    // Nine slots lie 55 apart, from x = 0 to x = 440. With n holes on the page the first button
    // lands at (9 - n) * 55: 12 holes leave 3 for page 2, so it starts at 330 and the
    // previous-page button sits one slot further left, at 275. A full second page starts at 0,
    // which puts that button at -55.
    const std::vector<LayoutCase> cases = {
        {18, 2, {0, 55, 110, 165, 220, 275, 330, 385, 440}, -55.0f},
        {12, 2, {330, 385, 440}, 275.0f},
        {9, 2, {}, 0.0f},
        {9, 1, {0, 55, 110, 165, 220, 275, 330, 385, 440}, 0.0f},
        {4, 1, {275, 330, 385, 440}, 0.0f},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.holes) + " holes, page " + std::to_string(c.page));
        auto game = MakeGame(ScoreType::Classic, GameMode::Practice);
        game->holesInfo.resize(static_cast<std::size_t>(c.holes));
        for (int i = 0; i < c.holes; ++i) {
            game->holesInfo[static_cast<std::size_t>(i)].holeNum = i + 1;
            game->holesInfo[static_cast<std::size_t>(i)].par = 4;
        }
        game->numHoles = c.holes;
        ASSERT_TRUE(StartGame(game));
        ASSERT_TRUE(playPanel().holeSelectorPanel->activeInHierarchy());
        auto* pages = playPanel().holeSelectorPanel->GetComponent<HolePages>();
        ASSERT_NE(pages, nullptr);
        HoleSelectorPanel& page = c.page == 1 ? *pages->page1 : *pages->page2;
        if (c.page == 2) {
            // Puts the button at a known x, so the nine-hole case can show that an empty second
            // page leaves it where it was: the expected 0 is this value.
            page.prevButton->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        }
        page.Initialize();
        std::vector<float> shown;
        for (const auto& button : page.buttons) {
            // activeSelf() reads the button's own flag, so the list is also right on a page that
            // is itself hidden, as page 2 is for nine holes.
            if (button->gameObject().activeSelf()) {
                shown.push_back(button->localPosition().x);
            }
        }
        EXPECT_EQ(shown, c.shown);
        if (c.page == 2) {
            EXPECT_FLOAT_EQ(page.prevButton->localPosition().x, c.prev);
        }
    }
}

TEST_F(PracticeMenusTest, ANineHoleCourseHasOnePageAndNoPageButtons) {
    auto game = MakeGame(ScoreType::Classic, GameMode::Practice);
    ASSERT_TRUE(StartGame(game));
    auto& pages = *playPanel().holeSelectorPanel->GetComponent<HolePages>();
    EXPECT_TRUE(pages.page1->gameObject().activeSelf());
    EXPECT_FALSE(pages.page2->gameObject().activeSelf());
    EXPECT_FALSE(pages.btnPrev->activeSelf());
    EXPECT_FALSE(pages.btnNext->activeSelf());
    EXPECT_FALSE(playPanel().scorePanel->activeInHierarchy()) << "practice keeps no score";
}

}  // namespace
