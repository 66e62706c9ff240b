/*
 * Checks how a standing is written into a ranking row, in the menu layout and in the layout shown
 * during a round, and how the ranking menus lock their column heads. Rows are read back by child
 * index, so the order of a row's children is part of what is tested. The in-round row comes from
 * the score panels the base fixture builds, and it also draws on the current player, the game
 * manager's score and club type, and the ranking service, whose replies are scripted on a loopback
 * server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "competition/ClassificationRowData.h"
#include "displays/ClassificationMenuBase.h"
#include "displays/ClassificationRow.h"
#include "displays/ScorePanel.h"
#include "displays/ScoreRanking.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "tests/displays/CourseCard.h"

namespace {

using namespace Tarsel;
using displaystest::CourseCardTest;

// A menu ranking screen: the bases leave only the tournament's table to open.
class RankingMenu : public ClassificationMenuBase {
public:
    void ShowTable(int tournamentId) override { shown = tournamentId; }
    // Stays at -1 until a table is opened.
    int shown = -1;
};

class ClassificationRowTest : public CourseCardTest {
protected:
    // A menu row: two leading children, the fields 2 to 9 and the marks under child 10.
    ClassificationRow& MenuRow() {
        // Children are created in index order, because Field and Mark find them by position and
        // not by name.
        engine::SceneObject& object = Create("Row");
        auto& row = object.AddComponent<ClassificationRow>();
        for (int i = 0; i < 11; ++i) {
            engine::SceneObject& child =
                engine::SceneObject::Create("Child" + std::to_string(i), object.transform());
            // Child 10 has no text of its own, only the four marks, so Field can be used for
            // children 0 to 9 alone.
            if (i == 10) {
                for (int k = 0; k < 4; ++k) {
                    engine::SceneObject::Create("Mark" + std::to_string(k), child.transform());
                }
            } else {
                child.AddComponent<engine::RichText>();
            }
        }
        return row;
    }
    // The child must carry a RichText; nothing here checks for it.
    static std::string Field(const ClassificationRow& row, int i) {
        return row.gameObject()
            .children()[static_cast<std::size_t>(i)]
            ->GetComponent<engine::RichText>()
            ->text();
    }
    // The parent's index is a parameter because the marks sit under child 10 in the menu row and
    // under child 8 in the in-round row.
    static bool Mark(const ClassificationRow& row, int child, int k) {
        return row.gameObject()
            .children()[static_cast<std::size_t>(child)]
            ->children()[static_cast<std::size_t>(k)]
            ->activeSelf();
    }
    static ClassificationRowData Data() {
        ClassificationRowData data;
        // At 25 characters the nick is longer than the 18 a row shows, so every write has to
        // shorten it.
        data.nick = "AVeryLongNickOfTwentyFive";
        data.ranking.position = 4;
        data.ranking.points = {7, 120, 0, 45};
        data.ranking.achievements = {1, 0, 2, 1};
        data.ranking.zelk = 12;
        // Deliberately not the sum of the points and the bonus, which is 184, so a row that added
        // them up itself would be noticed.
        data.ranking.total = 1234;
        return data;
    }
    ScoreRanking& ranking() { return *panels_.scorePanel->ranking; }
};

TEST_F(ClassificationRowTest, TheMenuLayoutWritesFromChildTwo) {
    ClassificationRow& row = MenuRow();
    row.SetData(Data(), false, false);
    const std::vector<std::string> expected{
        "4", "AVeryLongNickOfTwe", "007", "120", "000", "045", "012", "1234"};
    // The eight fields are place, nick, four event points, bonus and total. Points and bonus are
    // padded to three digits, 7 giving 007, while place and total are written as they are.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Field(row, i + 2), expected[static_cast<std::size_t>(i)]) << "child " << i + 2;
    }
    EXPECT_EQ(row.gameObject().children()[3]->GetComponent<engine::RichText>()->overflowMode,
              engine::RichText::Overflow::Truncate);
    EXPECT_TRUE(Mark(row, 10, 0));
    EXPECT_FALSE(Mark(row, 10, 1));
    EXPECT_FALSE(Mark(row, 10, 2)) << "only 1 marks an achievement";
    EXPECT_TRUE(Mark(row, 10, 3));

    row.CleanColumns("", "Points");
    EXPECT_EQ(Field(row, 4), "007") << "only distance tournaments clean their events";
    row.CleanColumns("", "Distance");
    // Children 4 to 8 are the four events and the bonus; nick and total on either side must
    // survive, as checked next.
    for (int i = 4; i <= 8; ++i) {
        EXPECT_EQ(Field(row, i), "") << i;
    }
    EXPECT_EQ(Field(row, 3), "AVeryLongNickOfTwe");
    EXPECT_EQ(Field(row, 9), "1234");

    // Unlike CleanColumns, this empties every field and switches off the marks as well.
    row.Clean();
    for (int i = 2; i <= 9; ++i) {
        EXPECT_EQ(Field(row, i), "") << i;
    }
    EXPECT_FALSE(Mark(row, 10, 0));
    EXPECT_EQ(row.initialPosition, 10);
}

TEST_F(ClassificationRowTest, TheInRoundRowWritesFromChildZeroWithTheHandicap) {
    Course(1, {{4, 1}});
    ScoreRanking& row = ranking();
    struct Case {
        float handicap;
        std::string text;
    };
    // The handicap is rounded to the nearest whole number and padded to two digits: 5.4 gives 05
    // and 12.6 gives 13.
    for (const Case& c : {Case{5.4f, "05"}, Case{48.0f, "48"}, Case{12.6f, "13"}}) {
        // Set before the standing arrives, since that call writes the handicap along with the
        // rest.
        player().Handicap = c.handicap;
        ClassificationRowData data = Data();
        row.OnCompetitionStanding(data.ranking);
        EXPECT_EQ(Field(row, 0), "4");
        // Only the ranking part of the data is handed over, so the nick has to come from the
        // current player and not from Data.
        EXPECT_EQ(Field(row, 1), player().Nick.substr(0, 18));
        EXPECT_EQ(Field(row, 2), "007");
        EXPECT_EQ(Field(row, 7), "1234");
        EXPECT_TRUE(Mark(row, 8, 0));
        // The achievement at index 2 has the value 2, which counts as not reached here too.
        EXPECT_FALSE(Mark(row, 8, 2));
        EXPECT_EQ(Field(row, 9), c.text) << c.handicap;
    }
}

TEST_F(ClassificationRowTest, PracticeViewOfAnUnregisteredPlayer) {
    Course(1, {{4, 1}});
    // With this id the row shows its placeholders, place 0 and the nick PLAYER.
    player().Userid = "unregistered";
    ScoreRanking& row = ranking();
    row.UpdatePanel();
    // The row keeps a view mode of its own: Course started a competition game by default, yet the
    // row opens in the practice view.
    EXPECT_EQ(row.mode, GameMode::Practice);
    EXPECT_EQ(Field(row, 0), "0");
    EXPECT_EQ(Field(row, 1), "PLAYER");
    EXPECT_FALSE(row.btnRanking->activeSelf());
    EXPECT_TRUE(row.gameObject().children()[1]->activeSelf());
    EXPECT_TRUE(row.gameObject().children()[9]->activeSelf());
    // The practice view shows the place, the nick and the handicap in child 9; the event columns
    // between them are hidden.
    EXPECT_FALSE(row.gameObject().children()[2]->activeSelf());
    // The first switch also brings out the ranking button, which the way back does not hide again.
    row.SwitchRankingView();
    EXPECT_EQ(row.mode, GameMode::Competition);
    EXPECT_TRUE(row.btnRanking->activeSelf());
    row.SwitchRankingView();
    EXPECT_EQ(row.mode, GameMode::Practice);
    EXPECT_TRUE(row.btnRanking->activeSelf()) << "switched back: the button stays";
    EXPECT_TRUE(row.gameObject().children()[0]->activeSelf());
}

// A registered player's row asks the ranking service for his standing and writes it when it
// arrives: the place alone in the practice view, the whole row in the competition view. A
// failed reply leaves the row as the view left it.
TEST_F(ClassificationRowTest, ARegisteredPlayersRowShowsTheStandingTheServiceGives) {
    constexpr const char* kStanding = "/services/competitionsPlayerData.php";
    Course(1, {{4, 1}});
    player().Userid = "OC-21";
    player().Handicap = 5.4f;
    // Scripted before the mode is set, because setting it is what sends the request.
    server().Script(
        kStanding,
        golftest::LoopbackReply::Json(
            R"({"status":"ok","msg":{"position":4,"tiedPlayers":0,)"
            R"("points":[7,120,0,45],"achievements":[1,0,2,1],"zelk":12,"total":1234}})"));
    ScoreRanking& row = ranking();
    row.SetPracticeMode();
    // The reply arrives some frames later, so the test steps until the place appears and gives up
    // at the limit.
    ASSERT_TRUE(RunUntil([&] { return Field(row, 0) == "4"; }, 200));
    EXPECT_EQ(Field(row, 1), player().Nick.substr(0, 18));
    EXPECT_EQ(Field(row, 9), "05");
    const auto asked = server().RequestsTo(kStanding);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Field("userid"), "OC-21");

    row.SetCompetitionMode();
    ASSERT_TRUE(RunUntil([&] { return Field(row, 7) == "1234"; }, 200));
    EXPECT_EQ(Field(row, 2), "007");
    EXPECT_TRUE(Mark(row, 8, 0));
    // Each change of view asks anew; the standing from the first reply is not reused.
    EXPECT_EQ(server().RequestsTo(kStanding).size(), 2u);

    server().Script(kStanding, golftest::LoopbackReply::Text("", 500));
    // 9 differs from the 4 of the earlier reply and from the placeholder 0, so any write made
    // after the failure would show.
    row.SetValue(ScoreRanking::kPositionField, 9);
    row.SetPracticeMode();
    // This waits only until the third request has gone out. The 30 frames after it give the failed
    // reply time to be handled; without them the 9 could be read too early.
    RunUntil([&] { return server().RequestsTo(kStanding).size() > 2u; }, 200);
    Step(30);
    EXPECT_EQ(Field(row, 0), "9") << "no standing came: the row keeps what it showed";
}

TEST_F(ClassificationRowTest, GreyedColumnsOfEachMode) {
    Course(1, {{4, 1}});
    ScoreRanking& row = ranking();
    row.ResetPanel();
    for (const auto& image : row.imgDisabled) {
        EXPECT_FALSE(image->enabled()) << "course play greys nothing";
    }
    EXPECT_FALSE(row.imgDisabledZelk->enabled());
    // The mode is changed on the game manager alone, as the row reads score and club type from
    // there. Iron selects the event at index 1.
    gm().scoreType = ScoreType::Distance;
    gm().clubType = ClubType::Iron;
    row.ResetPanel();
    row.UpdateScoreTabs();
    EXPECT_TRUE(row.imgDisabled[0]->enabled());
    EXPECT_FALSE(row.imgDisabled[1]->enabled()) << "the event played";
    // The text is the counterpart of the image: it shows in the column whose grey cover is off.
    EXPECT_TRUE(row.txtDisabled[1]->enabled());
    EXPECT_TRUE(row.imgDisabledZelk->enabled()) << "the driving range has no bonus";
    gm().scoreType = ScoreType::Points;
    // There is no ResetPanel this time, so UpdateScoreTabs must by itself take away the grey that
    // the distance mode left on the bonus.
    row.UpdateScoreTabs();
    EXPECT_FALSE(row.imgDisabledZelk->enabled());
    EXPECT_TRUE(row.txtDisabledZelk->enabled());
}

TEST_F(ClassificationRowTest, ColumnHeadsOfTheRankingMenus) {
    auto& menu = Create("Ranking").AddComponent<RankingMenu>();
    // Two separate textures, so that comparing pointers tells which of them a column head was
    // given.
    menu.disabledColumn = std::make_shared<engine::Texture>();
    menu.nullGraphic = std::make_shared<engine::Texture>();
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& head = Create("Head" + std::to_string(i));
        head.AddComponent<engine::Image>();
        menu.hoverColumns.emplace_back(&head.AddComponent<engine::Button>());
    }
    engine::SceneObject& bonus = Create("Bonus");
    bonus.AddComponent<engine::Image>();
    menu.specialColumns.emplace_back(&bonus.AddComponent<engine::Button>());
    auto image = [](const engine::Ref<engine::Button>& head) {
        return head->gameObject().GetComponent<engine::Image>();
    };

    // The last argument is the target mode; with it set, even the false entries leave the heads
    // alone.
    menu.UpdateColumns({true, false, true, false}, true);
    EXPECT_EQ(image(menu.hoverColumns[0])->sprite(), nullptr) << "the target mode changes nothing";

    // A false entry locks its head and covers it with the disabled texture in near-opaque black.
    // The bonus head is locked as well, but is tinted white.
    menu.UpdateColumns({true, false, true, false}, false);
    EXPECT_TRUE(menu.hoverColumns[0]->interactable());
    EXPECT_FALSE(menu.hoverColumns[1]->interactable());
    EXPECT_EQ(image(menu.hoverColumns[1])->sprite(), menu.disabledColumn);
    EXPECT_EQ(image(menu.hoverColumns[1])->color(), engine::Color(0.0f, 0.0f, 0.0f, 0.9f));
    EXPECT_FALSE(menu.specialColumns[0]->interactable());
    EXPECT_EQ(image(menu.specialColumns[0])->color(), engine::Color(1.0f, 1.0f, 1.0f, 0.9f));

    // Unlocks what the last update locked and returns the heads to the faint blank graphic.
    menu.ResetColumns();
    EXPECT_TRUE(menu.hoverColumns[1]->interactable());
    EXPECT_TRUE(menu.specialColumns[0]->interactable());
    EXPECT_EQ(image(menu.hoverColumns[1])->sprite(), menu.nullGraphic);
    EXPECT_EQ(image(menu.hoverColumns[1])->color(), engine::Color(1.0f, 1.0f, 1.0f, 0.365f));

    // The reset has just unlocked every head, so the locks seen below can only come from this
    // call.
    menu.ClassificationEmpty();
    EXPECT_FALSE(menu.hoverColumns[0]->interactable());
    EXPECT_FALSE(menu.specialColumns[0]->interactable());
    EXPECT_EQ(image(menu.specialColumns[0])->sprite(), menu.nullGraphic);
}

}  // namespace
