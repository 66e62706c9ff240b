/*
 * Fills ranking boards through the game's own requests and checks what the database calls return
 * and what the ranking screens show. The usual path is to register players, upload results, open a
 * menu or table, run frames until its load ends, and compare the text of its rows. Settings such
 * as the board, the scoring or a limit are put in place before the load that uses them. The
 * fixtures build on each other: the first offers the upload helpers, the second adds the
 * shot-based menu with its tournament list, and the third adds the course-round menu.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "app/EmbeddedServer.h"
#include "competition/ClassicClassificationMenu.h"
#include "competition/ClassicClassificationRow.h"
#include "competition/ClassicClassificationSortableTable.h"
#include "competition/ClassicClassificationTable.h"
#include "competition/ClassificationDB.h"
#include "competition/ClassificationLists.h"
#include "competition/ClassificationMenu.h"
#include "competition/ClassificationSortableTable.h"
#include "competition/ClassificationTable.h"
#include "competition/RankingData.h"
#include "competition/RecordsDB.h"
#include "competition/SpecialClassificationMenu.h"
#include "competition/SpecialClassificationRow.h"
#include "competition/SpecialClassificationSortableTable.h"
#include "competition/TopPlayersRow.h"
#include "competition/TopPlayersTable.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsTable.h"
#include "competition/UlvarClassificationRow.h"
#include "competition/UlvarClassificationSortableTable.h"
#include "core/AuxiliarDB.h"
#include "core/GameConfig.h"
#include "core/LocalizationManager.h"
#include "core/Services.h"
#include "core/SystemConfig.h"
#include "displays/ClassificationRow.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "server/services/TournamentSeed.h"
#include "tests/e2e/ServerGameFixture.h"
#include "tests/support/GameFixture.h"

namespace e2e {
namespace {

using namespace Tarsel;

// The classification client against the stand-in services, with several players on a board.
class ClassificationAgainstServer : public e2e::ServerGameFixture {
protected:
    // A board for results the tests upload themselves, apart from the seeded tournaments 1 to 6
    // that the later fixtures open by number.
    static constexpr int kBoard = 12;

    void TearDown() override {
        // The culture is shared by the whole process. One test switches it to Spanish, and
        // resetting it here works even when that test stops at a failed assertion, so the next
        // test starts from the invariant culture.
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        ServerGameFixture::TearDown();
    }

    // The nick is derived from the id, P3 becoming N-P3, which lets a test name the expected row
    // without storing nicks.
    void Register(const std::string& userid) { Register(userid, "N-" + userid); }
    void Register(const std::string& userid, const std::string& nick) {
        // Three states are told apart throughout these tests: empty while no reply has come, false
        // for a refused request, true for success. The first assertion below catches the timeout
        // and the second the refusal.
        std::optional<bool> done;
        // One request covers both a new and a known player, so tests may also call this for the
        // local player after the game has logged in.
        Services::instance()->RequestString(
            {{"userid", userid}, {"nick", nick}}, "playerAutoRegisterOrLogin",
            [&](const Response& r, const std::string&) { done = r.IsOk(); });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
        ASSERT_TRUE(*done);
    }
    void Upload(const std::string& userid, int total) { Upload(userid, kBoard, total); }
    // A result on a shot-based board: `total` as the first event's points and as the total.
    void Upload(const std::string& userid, int board, int total) {
        RankingData data;
        // Only the first of the four events gets points; a table that shows the events one by one
        // therefore has this value in its first column.
        data.points = {total, 0, 0, 0};
        data.total = total;
        std::optional<bool> done;
        ClassificationDB::UpdateRankingData(
            userid, board, data, [&](const Response& r, bool ok) { done = r.IsOk() && ok; });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
        ASSERT_TRUE(*done);
    }

    // Uploads a course round. The holes hold strokes relative to par, and the total is sent as
    // given, not added up from them: {2, 2} goes with a total of 9 in one test. Ranking checks can
    // so pick totals freely.
    void UploadRound(const std::string& userid, int board, const std::vector<int>& holes,
                     int total) {
        std::optional<bool> done;
        ClassificationDB::UpdateHoleClassic(
            userid, board, holes, total, 0.0f,
            [&](const Response& r, bool ok) { done = r.IsOk() && ok; });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
        ASSERT_TRUE(*done);
    }
};

TEST_F(ClassificationAgainstServer, ResultsOfSeveralPlayersMakeOneRankedBoard) {
    // P1 and P2 tie on 45, P0 follows with 30 and P3 with 10. The tie uses up two places, so the
    // places are 1, 1, 3 and 4, and nobody is second.
    const int totals[] = {30, 45, 45, 10};
    for (int i = 0; i < 4; ++i) {
        Register("P" + std::to_string(i));
        Upload("P" + std::to_string(i), totals[i]);
    }
    std::optional<ClassificationList> page;
    // This request finds the player by nick, whereas GetAllData further down takes the user id.
    ClassificationDB::GetAllDataSortable("N-P0", kBoard, "total", 0,
                                         [&](const Response& r, const ClassificationList& list) {
                                             EXPECT_TRUE(r.IsOk()) << r.details;
                                             page = list;
                                         });
    ASSERT_TRUE(RunUntil([&] { return page.has_value(); }, 2000));
    EXPECT_EQ(page->numPlayers, 4);
    EXPECT_EQ(page->playerPos, 3);
    ASSERT_EQ(page->rows.size(), 4u);
    EXPECT_EQ(page->rows[0].ranking.position, 1);
    // The tie count includes the row's own player, so two players on 45 give 2, not 1.
    EXPECT_EQ(page->rows[0].ranking.tiedPlayers, 2);
    EXPECT_EQ(page->rows[1].ranking.position, 1);
    EXPECT_EQ(page->rows[3].nick, "N-P3");
    EXPECT_EQ(page->rows[3].ranking.position, 4);

    std::optional<ClassificationList> top;
    // Asks for up to ten rows from offset 2. Four players leave two rows, while the player's place
    // is still counted over the whole board and stays 4.
    ClassificationDB::GetAllData(
        "P3", kBoard, "total", 2, 10, false,
        [&](const Response&, const ClassificationList& list) { top = list; });
    ASSERT_TRUE(RunUntil([&] { return top.has_value(); }, 2000));
    EXPECT_EQ(top->cachedOffset, 2);
    EXPECT_EQ(top->rows.size(), 2u);
    EXPECT_EQ(top->playerPos, 4);

    // A newcomer is on no board: position 0.
    Register("P9");
    std::optional<RankingData> standing;
    ClassificationDB::GetPlayerData("P9", kBoard, false,
                                    [&](const Response& r, const RankingData& data) {
                                        EXPECT_TRUE(r.IsOk());
                                        standing = data;
                                    });
    ASSERT_TRUE(RunUntil([&] { return standing.has_value(); }, 2000));
    EXPECT_EQ(standing->position, 0);
    std::optional<int> players;
    // P9 is registered by now but has no result here, so the board still counts four players.
    ClassificationDB::GetNumPlayers(kBoard, [&](const Response&, int n) { players = n; });
    ASSERT_TRUE(RunUntil([&] { return players.has_value(); }, 2000));
    EXPECT_EQ(*players, 4);
}

TEST_F(ClassificationAgainstServer, TheFederationScoreTravelsWithAPointInEveryCulture) {
    // Spanish writes a decimal comma, so -12.5 formatted with the current culture would read
    // -12,5. The score must come back unchanged, which needs a point on the way out and on the way
    // in.
    ASSERT_TRUE(engine::Culture::SetCurrent("es-ES"));
    Register("P1");
    Register("P2");
    std::optional<bool> done;
    ClassificationDB::UpdateUlvar("P1", -12.5f, [&](const Response& r, bool) { done = r.IsOk(); });
    ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
    ASSERT_TRUE(*done);
    std::optional<float> score;
    ClassificationDB::GetUlvarRankingPlayerData("P1", [&](const Response&, float s) { score = s; });
    ASSERT_TRUE(RunUntil([&] { return score.has_value(); }, 2000));
    EXPECT_FLOAT_EQ(*score, -12.5f);
    std::optional<int> place;
    ClassificationDB::GetUlvarPlayerPosition("P1", [&](const Response&, int p) { place = p; });
    ASSERT_TRUE(RunUntil([&] { return place.has_value(); }, 2000));
    EXPECT_EQ(*place, 1);
    std::optional<int> unranked;
    // P2 is registered but never sent a score, and place 0 stands for unranked here as it does on
    // the boards.
    ClassificationDB::GetUlvarPlayerPosition("P2", [&](const Response&, int p) { unranked = p; });
    ASSERT_TRUE(RunUntil([&] { return unranked.has_value(); }, 2000));
    EXPECT_EQ(*unranked, 0);
}

TEST_F(ClassificationAgainstServer, TheInRoundStandingOfANewcomerIsPlaceZero) {
    Register(player().Userid);
    std::optional<RankingData> standing;
    // No id is passed: the request is about the local player, who must be registered but has
    // uploaded nothing.
    ClassificationDB::GetClassificationData([&](const RankingData& data) { standing = data; });
    ASSERT_TRUE(RunUntil([&] { return standing.has_value(); }, 2000));
    EXPECT_EQ(standing->position, 0);
    EXPECT_EQ(standing->total, 0);
}

// A screen the builders placed on the menu canvas.
engine::Transform* Screen(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* root : scene.GetRootObjects()) {
        if (root->name() == "Canvas") {
            // The first root called Canvas decides. If it has no such child the result is null, as
            // it is when there is no canvas, so callers check it before use.
            return root->transform().Find(name);
        }
    }
    return nullptr;
}

// The text of a field of a ranking row (the menu layout writes the place in child 2).
std::string Field(const engine::Component& row, int child) {
    return row.gameObject()
        .children()[static_cast<std::size_t>(child)]
        ->GetComponent<engine::RichText>()
        ->text();
}

TEST_F(ClassificationAgainstServer, TheRankingAfterAGameShowsTheBoardAndThePlayersPlace) {
    // The run's first menu start, with its version gate and login, comes before any game.
    gm().GoMainMenu();
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 2000));
    Register(player().Userid, player().Nick);
    Upload(player().Userid, 45);
    for (int i = 0; i < 12; ++i) {
        Register("P" + std::to_string(i));
        // P0 and P1 get 60, and P2 to P11 get 38 down to 29. The local player's 45 falls between
        // them, which makes place 3 of 13.
        Upload("P" + std::to_string(i), i < 2 ? 60 : 40 - i);
    }
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    // The ranking opened after the game takes its board from the game's tournament id.
    game->tournamentId = kBoard;
    ASSERT_TRUE(StartGame(game));
    // GoRanking does not open the table itself. It leaves an action for the next menu start, which
    // the test then runs by hand.
    gm().GoRanking();
    EXPECT_TRUE(gm().GoingRanking());
    ASSERT_TRUE(gm().onMenuStartedAction);
    // The menu start runs the action.
    auto action = gm().onMenuStartedAction;
    action();

    auto* menu =
        static_cast<ClassificationMenu*>(gm().classificationMenus[ScoreType::Points].get());
    ASSERT_NE(menu, nullptr);
    // Points and distance games share a single menu object, so a change made for one shows in the
    // other.
    EXPECT_EQ(gm().classificationMenus[ScoreType::Distance].get(), menu);
    ClassificationSortableTable& table = *menu->table;
    // A table that has not begun its load is not loading either, so the row count is needed to
    // know that the reply has really arrived.
    ASSERT_TRUE(RunUntil([&] { return !table.loading && table.totalRows > 0; }, 2000));
    EXPECT_TRUE(MenuManager::main()->IsOnTop(*menu));
    EXPECT_EQ(menu->tournamentClassificationId, kBoard);
    EXPECT_EQ(menu->txtTitle->text(), "RANKING");
    EXPECT_EQ(table.totalRows, 13);
    EXPECT_EQ(table.txtPosition->text(), "3") << "behind the two players tied on 60";
    EXPECT_EQ(table.txtPlayer->text(), player().Nick);
    // Thirteen players with ten rows to a page: the first page is full and the second holds three.
    ASSERT_EQ(table.pageRows.size(), 10u);
    EXPECT_EQ(Field(*table.pageRows[1], 2), "1") << "P0 and P1 share the first place";
    EXPECT_EQ(Field(*table.pageRows[2], 3), player().Nick);
    EXPECT_TRUE(table.CanGoNext());

    // The window the service sent holds the whole board: the next page comes from it.
    table.NextPage();
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    EXPECT_EQ(table.currentPage, 1);
    // The first page holds the two leaders, the local player and P2 to P8, ten rows in all, so P9
    // opens the second.
    EXPECT_EQ(Field(*table.pageRows[0], 3), "N-P9");
    // Finding the player turns to the page that holds their place; place 3 is on page 0.
    table.OnFindPlayerClicked();
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    EXPECT_EQ(table.currentPage, 0);
}

TEST_F(ClassificationAgainstServer, AnEmptyBoardShowsNoRowsAndADash) {
    Register(player().Userid);
    auto* menu =
        static_cast<ClassificationMenu*>(gm().classificationMenus[ScoreType::Points].get());
    menu->ShowTable(77);
    ClassificationSortableTable& table = *menu->table;
    // The row count stays 0 on this board, so here the end of loading is the only sign to wait
    // for.
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    EXPECT_EQ(table.txtPosition->text(), "-");
    EXPECT_EQ(table.totalRows, 0);
    // An empty board is a valid answer, not a failed request, so the error message stays hidden.
    EXPECT_FALSE(table.msgError->activeSelf());
}

TEST_F(ClassificationAgainstServer, TheFederationScreenShowsScoresWithThePlusRule) {
    Register(player().Userid, player().Nick);
    // A lower score is better in this ranking: -1.25, 0, 1, 2.5. OC_1001 is the local player, who
    // therefore comes third.
    const std::pair<const char*, float> scores[] = {
        {"P1", 2.5f}, {"P2", -1.25f}, {"P3", 0.0f}, {"OC_1001", 1.0f}};
    for (const auto& [userid, score] : scores) {
        // The local player was registered above under their own nick; registering again through
        // the short form would send N-OC_1001 in its place.
        if (std::string(userid) != player().Userid) {
            Register(userid);
        }
        std::optional<bool> done;
        ClassificationDB::UpdateUlvar(userid, score,
                                      [&](const Response& r, bool) { done = r.IsOk(); });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
    }
    engine::Transform* screen = Screen(scene(), "UlvarRankingMenu");
    ASSERT_NE(screen, nullptr) << "the builder places the federation screen";
    auto* table =
        screen->Find("Table")->gameObject().GetComponent<UlvarClassificationSortableTable>();
    ASSERT_NE(table, nullptr);
    MenuManager::main()->Open(*screen->gameObject().GetComponent<MenuBase>());
    ASSERT_TRUE(RunUntil([&] { return !table->loading && table->totalRows > 0; }, 2000));
    EXPECT_EQ(table->totalRows, 4);
    EXPECT_EQ(table->txtPosition->text(), "3");
    struct Row {
        const char* place;
        const char* nick;
        const char* total;
    };
    // Only scores above zero get a plus: 1 reads +1, while 0 and -1.25 stay as they are. Decimals
    // appear only where needed, so 1 is not written as 1.00.
    const Row expected[] = {
        {"1", "N-P2", "-1.25"}, {"2", "N-P3", "0"}, {"3", "Tester", "+1"}, {"4", "N-P1", "+2.5"}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* row = static_cast<UlvarClassificationRow*>(table->pageRows[i].get());
        EXPECT_EQ(row->txtPosition->text(), expected[i].place) << i;
        EXPECT_EQ(row->txtNick->text(), expected[i].nick) << i;
        EXPECT_EQ(row->txtTotal->text(), expected[i].total) << i;
    }
}

TEST_F(ClassificationAgainstServer, TheTopPlayersCapThePlacesAtTheLimit) {
    Register(player().Userid, player().Nick);
    // Three eagles, two and one give places 1, 2 and 3, which puts the local player just past a
    // limit of 2.
    const std::pair<const char*, int> eagles[] = {{"P1", 3}, {"P2", 2}, {"OC_1001", 1}};
    for (const auto& [userid, count] : eagles) {
        if (std::string(userid) != player().Userid) {
            Register(userid);
        }
        for (int i = 0; i < count; ++i) {
            std::optional<bool> done;
            // Each eagle is a request of its own, awaited before the next. The distances differ,
            // 200, 201 and 202 for P1, so no two shots of a player are identical.
            RecordsDB::SaveShot(userid, "eagle", 200 + i,
                                [&](const Response& r, bool) { done = r.IsOk(); });
            ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
        }
    }
    engine::Transform* screen = Screen(scene(), "TopPlayersMenu");
    ASSERT_NE(screen, nullptr);
    auto* table = screen->Find("Table")->gameObject().GetComponent<TopPlayersTable>();
    // The limit is set before the menu opens, because opening it loads the table.
    table->playersLimit = 2;
    MenuManager::main()->Open(*screen->gameObject().GetComponent<MenuBase>());
    ASSERT_TRUE(RunUntil([&] { return !table->loading && table->totalRows > 0; }, 2000));
    EXPECT_EQ(table->txtPosition->text(), ">2") << "third, beyond the limit";
    EXPECT_EQ(table->totalRows, 2) << "the board stops at the limit";
    EXPECT_EQ(table->txtRange->text().find("THIS WEEK") != std::string::npos, true);
    EXPECT_NE(table->txtDateFrom->text().find("2"), std::string::npos);
    auto* first = static_cast<TopPlayersRow*>(table->pageRows[0].get());
    // Text 1 of a row is the nick and text 2 the number of eagles.
    EXPECT_EQ(first->texts[1]->text(), "N-P1");
    EXPECT_EQ(first->texts[2]->text(), "3");
    table->OnFindPlayerClicked();
    // Checked right after the click, without running a frame: a request would have left the table
    // loading.
    EXPECT_FALSE(table->loading) << "a place beyond the limit is not looked for";

    table->OnFriendsOnlyClicked(true);
    ASSERT_TRUE(RunUntil([&] { return !table->loading; }, 2000));
    // The place is now counted within the friends' list, where the local player comes first, and
    // not taken from the whole board.
    EXPECT_EQ(table->txtPosition->text(), "1") << "among friends only, by index";
    table->OnShowRangeClicked("all");
    ASSERT_TRUE(RunUntil([&] { return !table->loading; }, 2000));
    EXPECT_EQ(table->range, TopPlayersTable::DateRange::all);
    EXPECT_EQ(table->txtDateFrom->text(), "");
}

TEST_F(ClassificationAgainstServer, TheFixedTablePagesTenRowsAtATimeAndFindsThePlayer) {
    Register(player().Userid, player().Nick);
    Upload(player().Userid, 20);
    for (int i = 0; i < 24; ++i) {
        Register("P" + std::to_string(i));
        // The others score 100 down to 77, so the local player's 20 is last, at place 25.
        Upload("P" + std::to_string(i), 100 - i);
    }
    auto* menu =
        static_cast<ClassificationMenu*>(gm().classificationMenus[ScoreType::Points].get());
    ClassificationTable& table = *menu->fixedTable;
    // The table takes its board from the menu, so the id is set before the update is asked for.
    menu->tournamentClassificationId = kBoard;
    table.UpdateTable();
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    ASSERT_EQ(table.GetRows().size(), 10u);
    EXPECT_EQ(table.GetRows()[0]->transform().localPosition().y, 74.0f);
    // Rows are 37.26 apart going down: row 2 sits at 74 - 74.52 = -0.52. The tolerance absorbs
    // float rounding.
    EXPECT_NEAR(table.GetRows()[2]->transform().localPosition().y, 74.0f - 2 * 37.26f, 1e-4f);
    EXPECT_EQ(Field(*table.GetRows()[0], 3), "N-P0");
    EXPECT_EQ(table.textPosition->text(), "25");
    EXPECT_FALSE(table.arrowUp->activeSelf());
    EXPECT_TRUE(table.arrowDown->activeSelf());

    // One button press with the state expected after it. The moves form a chain, each starting
    // from the offset the previous one left, so their order matters.
    struct Move {
        std::function<void()> act;
        int offset;
        bool up;
        bool down;
        const char* firstNick;
    };
    // Starting at 0, two presses lead to 10 and 20, and 20 is the last page of 25 rows. Setting
    // the offset to 15 by hand shows that going back subtracts ten and does not snap to a page: 5.
    // Finding the player at place 25 gives offset 24, with their row on top, and going back from
    // there gives 14.
    const Move moves[] = {
        {[&] { table.Next(); }, 10, true, true, "N-P10"},
        {[&] { table.Next(); }, 20, true, false, "N-P20"},
        {[&] {
             table.offset = 5 + 10;
             table.Prevous();
         },
         5, true, true, "N-P5"},
        {[&] { table.FindPlayer(); }, 24, true, false, player().Nick.c_str()},
        {[&] { table.Prevous(); }, 14, true, true, "N-P14"},
    };
    for (const Move& step : moves) {
        SCOPED_TRACE(step.offset);
        step.act();
        ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
        EXPECT_EQ(table.offset, step.offset);
        EXPECT_EQ(table.arrowUp->activeSelf(), step.up);
        EXPECT_EQ(table.arrowDown->activeSelf(), step.down);
        EXPECT_EQ(Field(*table.GetRows()[0], 3), step.firstNick);
    }
    // The player's row came first; the rows past the board's end were cleared.
    table.FindPlayer();
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    EXPECT_EQ(Field(*table.GetRows()[1], 3), "");
    // A load under way ignores the page buttons.
    table.Prevous();
    // Read while the first press is still loading: the second press and the new order must leave
    // both the offset and the order as they are.
    const int asked = table.offset;
    table.Prevous();
    table.SetOrder("wood");
    EXPECT_EQ(table.offset, asked);
    EXPECT_EQ(table.order, "total");
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
}

TEST_F(ClassificationAgainstServer, TheTradeShowEditionShowsBoardTwoAndLocksTheScreen) {
    Register(player().Userid, player().Nick);
    loader().version = GameVersion::DravelShow;
    auto* menu =
        static_cast<ClassificationMenu*>(gm().classificationMenus[ScoreType::Points].get());
    menu->tournamentPlayed = true;
    menu->ShowTable(kBoard);
    // The edition replaces the requested board 12 by board 2; the course-round menu below does the
    // same.
    EXPECT_EQ(menu->tournamentClassificationId, 2);
    EXPECT_FALSE(menu->enableBack);
    EXPECT_TRUE(menu->blocking);
    auto* course =
        static_cast<ClassicClassificationMenu*>(gm().classificationMenus[ScoreType::Classic].get());
    course->ShowTable(kBoard);
    EXPECT_EQ(course->tournamentClassificationId, 2);
    // The first load is allowed to end before the version changes, so that its reply cannot mix
    // with the next ShowTable.
    ASSERT_TRUE(RunUntil([&] { return !menu->table->loading; }, 2000));

    loader().version = GameVersion::ZELK2020;
    // The lock is undone by hand, because what follows checks only that another edition does not
    // set it again.
    menu->enableBack = true;
    menu->blocking = false;
    menu->ShowTable(kBoard);
    EXPECT_EQ(menu->tournamentClassificationId, kBoard);
    EXPECT_TRUE(menu->enableBack) << "only the trade show locks the ranking";
}

// The shot-based ranking of a seeded tournament, with the tournament list it leads back to.
class ShotTournamentRanking : public ClassificationAgainstServer {
protected:
    void SetUp() override {
        ClassificationAgainstServer::SetUp();
        // The game's ranking screen, linked by its builder to the tournament list and the
        // rewards' scale it leads back to.
        menu_ = static_cast<ClassificationMenu*>(gm().classificationMenus[ScoreType::Points].get());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them.
        ASSERT_NE(menu_, nullptr);
        tournaments_ = menu_->tournamentMenu.get();
        ASSERT_NE(tournaments_, nullptr);
        TournamentRewards* rewards = TournamentRewards::instance();
        ASSERT_NE(rewards, nullptr);
        rewardsTable_ = rewards->rewardsTable.get();
        // The menu and the rewards screen must hold the same table object, or a test would look at
        // one while the button opens another.
        ASSERT_EQ(menu_->rewardsTable.get(), rewardsTable_);
        // Two new textures are different objects, so comparing pointers is enough to tell which
        // logo the menu chose.
        menu_->logoZELK = std::make_shared<engine::Texture>();
        menu_->logoDrivingRange = std::make_shared<engine::Texture>();
        Register(player().Userid, player().Nick);
    }
    // The logo is set when the tournament's record arrives, so it marks the end of that request.
    // This relies on the logos given in SetUp being non-null and on the menu starting without one.
    bool InfoLoaded() const { return menu_->logo->sprite() != nullptr; }

    TournamentMenu* tournaments_ = nullptr;
    TournamentRewardsTable* rewardsTable_ = nullptr;
    ClassificationMenu* menu_ = nullptr;
};

TEST_F(ShotTournamentRanking, ADrivingRangeBoardShowsDistancesInThePlayersUnitAndTheRecord) {
    // The unit is chosen before the table loads, because the rows are written with the unit in
    // force at that time.
    Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::US;
    const int board = 4;  // the seeded "Long Drive"
    Upload(player().Userid, board, 200);
    // Set on purpose, so that the check after ShowTable sees it being cleared.
    tournaments_->blocking = true;
    menu_->ShowTable(board);
    EXPECT_FALSE(tournaments_->blocking) << "the ranking frees the tournament list";
    ClassificationSortableTable& table = *menu_->table;
    // The rows and the tournament's record come from separate requests that may finish in either
    // order, so both are awaited.
    ASSERT_TRUE(
        RunUntil([&] { return !table.loading && table.totalRows > 0 && InfoLoaded(); }, 2000));
    EXPECT_EQ(menu_->txtTournamentName->text(), "Long Drive");
    EXPECT_NE(menu_->txtDates->text().find(" - "), std::string::npos);
    EXPECT_EQ(menu_->logo->sprite(), menu_->logoDrivingRange);
    EXPECT_TRUE(menu_->bgrDifficulty->activeSelf());
    EXPECT_FALSE(menu_->txtDifficulty->text().empty());
    // 200 m is 218.7 yd: shown rounded as the distance and as the total.
    EXPECT_EQ(Field(*table.pageRows[0], 4), "219");
    EXPECT_EQ(Field(*table.pageRows[0], 9), "219");
    // A distance board has one value per player: the first event's column is renamed for it and
    // the headings of the others are hidden.
    EXPECT_EQ(table.txtTitleWood->text(), "Distance");
    EXPECT_FALSE(table.txtTitleIron->gameObject().activeSelf());
    EXPECT_FALSE(table.txtTitleZelk->gameObject().activeSelf());

    // The seeded tournament has rewards: the info button opens their scale over the list.
    ASSERT_TRUE(menu_->btnInfo->activeSelf());
    ASSERT_NE(rewardsTable_, nullptr);
    menu_->btnInfo->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(rewardsTable_->gameObject().activeSelf());
    // The list stays open behind the scale and is only marked as being in the background.
    EXPECT_TRUE(tournaments_->inBackground);
}

TEST_F(ShotTournamentRanking, ATargetBoardKeepsItsPointsAndItsColumns) {
    Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::US;
    const int board = 3;  // the seeded "Zelk Targets"
    // The same 200 and the same unit as on the distance board, so the kind of board alone accounts
    // for the different text.
    Upload(player().Userid, board, 200);
    menu_->ShowTable(board);
    ClassificationSortableTable& table = *menu_->table;
    ASSERT_TRUE(
        RunUntil([&] { return !table.loading && table.totalRows > 0 && InfoLoaded(); }, 2000));
    EXPECT_EQ(menu_->txtTournamentName->text(), "Zelk Targets");
    EXPECT_EQ(menu_->logo->sprite(), menu_->logoZELK);
    EXPECT_EQ(Field(*table.pageRows[0], 4), "200") << "points are not distances";
    EXPECT_EQ(table.txtTitleWood->text(), "Wood");
    EXPECT_TRUE(table.txtTitleIron->gameObject().activeSelf());
}

TEST_F(ShotTournamentRanking, AnUnknownTournamentLeavesTheRankingReset) {
    menu_->ShowTable(77);
    ClassificationSortableTable& table = *menu_->table;
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    // The services answer an unknown id with an empty record, not with an error; the menu asked
    // before this request, so its reply is in too.
    std::optional<int> answered;
    TournamentDB::GetTournamentData(77, [&](const Response& r, const TournamentData& data) {
        EXPECT_TRUE(r.IsOk());
        answered = data.id;
    });
    ASSERT_TRUE(RunUntil([&] { return answered.has_value(); }, 2000));
    // An id of 0 marks the empty record, since the request itself reports success.
    EXPECT_EQ(*answered, 0);
    // A few more frames let the menu finish handling its own reply before its fields are checked.
    Step(5);
    EXPECT_EQ(menu_->txtTitle->text(), "RANKING");
    EXPECT_EQ(menu_->txtTournamentName->text(), "");
    EXPECT_EQ(menu_->logo->sprite(), nullptr);
}

TEST_F(ShotTournamentRanking, ThePanelOpensTheRankingWithTheTournamentItWasGiven) {
    const int board = 3;
    // The caller already has the tournament's details, so the name and the difficulty can be
    // checked at once. Only the logo is awaited.
    menu_->ShowCompetitionTable(board, "Zelk Targets", 0, {true, false, true, false},
                                "2020-02-01 00:00:00", "2099-12-31 23:59:59", ScoreType::Points,
                                DifficultyLevel::Easy, false);
    EXPECT_TRUE(MenuManager::main()->IsOnTop(*menu_));
    EXPECT_EQ(menu_->tournamentClassificationId, board);
    EXPECT_EQ(menu_->txtTournamentName->text(), "Zelk Targets");
    EXPECT_EQ(menu_->txtDifficulty->text(), "EASY");
    ASSERT_TRUE(RunUntil([&] { return InfoLoaded(); }, 2000));
    EXPECT_EQ(menu_->logo->sprite(), menu_->logoZELK);
}

TEST_F(ShotTournamentRanking, BackFromARankingAfterATournamentGameLeadsToTheList) {
    // This flag makes Back lead to the tournament list. Back clears it, so the second call below
    // takes the ordinary way.
    menu_->tournamentPlayed = true;
    menu_->ShowTable(0);
    ASSERT_TRUE(menu_->gameObject().activeSelf());
    menu_->Back();
    EXPECT_FALSE(menu_->tournamentPlayed);
    EXPECT_FALSE(menu_->gameObject().activeSelf());
    EXPECT_TRUE(tournaments_->gameObject().activeSelf());

    // Otherwise back is the ordinary one.
    menu_->ShowTable(0);
    // The list is still open from the first Back. Hiding it makes sure that the last check would
    // notice if Back opened it again.
    tournaments_->gameObject().SetActive(false);
    menu_->Back();
    EXPECT_FALSE(tournaments_->gameObject().activeSelf());
}

TEST_F(ShotTournamentRanking, TheFixedTableBlanksTheClubColumnsOfADistanceBoard) {
    Upload(player().Userid, 4, 200);
    Upload(player().Userid, 3, 150);
    ClassificationTable& table = *menu_->fixedTable;
    struct Case {
        int board;
        bool distance;
    };
    // The distance board goes first, so the points board also shows that the blanked column and
    // the hidden title come back on the same table.
    for (const Case c : {Case{4, true}, Case{3, false}}) {
        SCOPED_TRACE(c.board);
        menu_->tournamentClassificationId = c.board;
        table.UpdateTable();
        ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
        EXPECT_EQ(Field(*table.GetRows()[0], 3), player().Nick);
        EXPECT_EQ(Field(*table.GetRows()[0], 4).empty(), c.distance);
        EXPECT_EQ(Field(*table.GetRows()[0], 9).empty(), false) << "the total stays";
        EXPECT_EQ(table.titleIron->activeSelf(), !c.distance);
    }
}

// The text of a course-round row's cells.
struct CourseRow {
    std::string place, nick, total;
    std::vector<std::string> holes;
};
// Takes a copy of the texts as they are now; after a redraw the row has to be read again. Cell 0
// is the first hole on show, hole 1 or hole 10 depending on the chosen nine.
CourseRow Read(const ClassicClassificationRow& row) {
    CourseRow read{row.txtPosition->text(), row.txtNick->text(), row.txtTotal->text(), {}};
    for (const auto& hole : row.txtHoles) {
        read.holes.push_back(hole->text());
    }
    return read;
}

TEST_F(ClassificationAgainstServer, ACourseRoundBoardSwitchesBetweenTheNines) {
    Register(player().Userid, player().Nick);
    Register("P1");
    std::vector<int> eighteen(18);
    for (int i = 0; i < 18; ++i) {
        // The values repeat as -1, 0, +1, so holes 1, 2 and 3 show one of each sign. They add up
        // to 0, and the totals sent below are chosen only to fix the order.
        eighteen[static_cast<std::size_t>(i)] = i % 3 - 1;
    }
    UploadRound(player().Userid, kBoard, eighteen, 3);
    UploadRound("P1", kBoard, eighteen, -2);
    auto* menu = static_cast<ClassicClassificationMenu*>(
        gm().classificationMenus[ScoreType::PuttingGreen].get());
    ASSERT_NE(menu, nullptr) << "the builder registers the course-round ranking";
    // Putting green and minigolf rounds share one menu as well.
    EXPECT_EQ(gm().classificationMenus[ScoreType::Minigolf].get(), menu);
    ClassicClassificationSortableTable& table = *menu->classicClassificationSortableTable;
    menu->tournamentClassificationId = kBoard;
    menu->st = ScoreType::PuttingGreen;
    // The scoring decides how totals and holes are written, so it is set before the rows are
    // drawn.
    table.scoring = ScoringMode::Medal;
    MenuManager::main()->Open(*menu);
    ASSERT_TRUE(RunUntil([&] { return !table.loading && table.totalRows > 0; }, 2000));
    EXPECT_EQ(table.totalRows, 2);
    EXPECT_EQ(table.txtPosition->text(), "2");
    // Reads the row anew on each call, so the checks after a switch see the redrawn cells and not
    // an old copy.
    auto row = [&](std::size_t i) {
        return Read(static_cast<ClassicClassificationRow&>(*table.pageRows[i]));
    };
    EXPECT_EQ(row(0).nick, "N-P1");
    // In medal scoring the lower total leads, so -2 comes before +3.
    EXPECT_EQ(row(0).total, "-2");
    EXPECT_EQ(row(1).total, "+3") << "medal totals over par carry a plus";
    EXPECT_EQ(row(1).holes[0], "-1");
    EXPECT_EQ(row(1).holes[1], "0");
    EXPECT_EQ(row(1).holes[2], "+1");
    EXPECT_EQ(table.holeTitles[0]->text(), "1");
    EXPECT_TRUE(table.btnNextHoles->gameObject().activeSelf()) << "more than nine values";
    EXPECT_FALSE(table.btnPrevHoles->gameObject().activeSelf());

    table.Holes10To18();
    EXPECT_FALSE(table.btnNextHoles->gameObject().activeSelf());
    EXPECT_TRUE(table.btnPrevHoles->gameObject().activeSelf());
    EXPECT_EQ(table.holeTitles[0]->text(), "10");
    EXPECT_EQ(table.holeTitles[8]->text(), "18");
    // Hole 10 is value 9: 9 % 3 - 1.
    EXPECT_EQ(row(1).holes[0], "-1");
    // Hole 18 is value 17: 17 % 3 - 1 = 1.
    EXPECT_EQ(row(1).holes[8], "+1");
    EXPECT_EQ(row(1).nick, player().Nick) << "redrawn from the row's own record";
    EXPECT_FALSE(table.loading) << "no new request";
    table.Holes1To9();
    EXPECT_EQ(row(1).holes[2], "+1");

    // Stableford values carry no plus.
    table.scoring = ScoringMode::Stableford;
    // The first nine are already on show; the call serves to redraw the rows with the new scoring.
    table.Holes1To9();
    EXPECT_EQ(row(1).total, "3");
}

TEST_F(ClassificationAgainstServer, TheFixedCourseTableShowsStoredRoundsAndTheFederationRanking) {
    Register(player().Userid, player().Nick);
    Register("P1");
    // Holes 1, 2 and 10 are +1, -1 and +2 and the rest are level, which adds up to the total of 2
    // sent below.
    std::vector<int> round(18, 0);
    round[0] = 1;
    round[1] = -1;
    round[9] = 2;
    UploadRound("P1", kBoard, round, 2);
    auto* menu =
        static_cast<ClassicClassificationMenu*>(gm().classificationMenus[ScoreType::Classic].get());
    ClassicClassificationTable& table = *menu->fixedTable;
    // The par of the course matches its holes, 18 times 4, and both are given before the table
    // loads.
    table.coursePar = 72;
    table.parPerHole = std::vector<int>(18, 4);
    menu->tournamentClassificationId = kBoard;
    MenuManager::main()->Open(*menu);
    table.gameObject().SetActive(true);
    auto row = [&](std::size_t i) { return Read(*table.rows[i]); };
    // The order of the conditions matters: row(0) may only be read once the table has rows, and &&
    // stops before it otherwise.
    ASSERT_TRUE(RunUntil(
        [&] { return !table.loading && !table.rows.empty() && row(0).holes[0] != ""; }, 2000));
    EXPECT_EQ(row(0).nick, "N-P1");
    EXPECT_EQ(row(0).place, "1");
    EXPECT_EQ(row(0).total, "+2");
    EXPECT_EQ(row(0).holes[0], "+1");
    EXPECT_EQ(row(0).holes[1], "-1");
    EXPECT_EQ(row(0).holes[2], "0");
    EXPECT_EQ(row(1).nick, "") << "one player on the board";
    // The local player is registered but has no round on this board, so there is no place to show.
    EXPECT_EQ(table.textPosition->text(), "-");
    EXPECT_TRUE(table.arrowRight->activeSelf()) << "a course of more than nine holes";
    EXPECT_EQ(table.txtHeader[0]->text(), "1");

    table.Holes10To18();
    // Waits for the heading and the value together. The tenth value of the round is 2, so the
    // first cell must turn from +1 to +2.
    ASSERT_TRUE(RunUntil(
        [&] {
            return !table.loading && table.txtHeader[0]->text() == "10" && row(0).holes[0] == "+2";
        },
        2000));
    EXPECT_TRUE(table.arrowLeft->activeSelf());
    EXPECT_FALSE(table.arrowRight->activeSelf());

    // Board 0: the federation ranking.
    std::optional<bool> done;
    ClassificationDB::UpdateUlvar(player().Userid, 2.5f,
                                  [&](const Response& r, bool) { done = r.IsOk(); });
    ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
    menu->tournamentClassificationId = 0;
    // The table is already active, so it is switched off and on again to make it load the new
    // board.
    table.gameObject().SetActive(false);
    table.gameObject().SetActive(true);
    // Row 0 still shows N-P1 until the new reply is drawn, so the wait is for the local player's
    // nick and not just for the end of loading.
    ASSERT_TRUE(RunUntil([&] { return !table.loading && row(0).nick == player().Nick; }, 2000));
    EXPECT_EQ(row(0).total, "+2.5");
    EXPECT_EQ(row(0).holes[0], "");
    EXPECT_EQ(table.textPosition->text(), "1");
}

TEST_F(ClassificationAgainstServer, ACourseRankingOfNoTournamentHidesItsButtonsAndOpensNothing) {
    Register(player().Userid, player().Nick);
    auto* menu =
        static_cast<ClassicClassificationMenu*>(gm().classificationMenus[ScoreType::Classic].get());
    ASSERT_NE(menu, nullptr);
    // Board 0 names no tournament: the info and play buttons are hidden and the menu does not come
    // to the top.
    menu->ShowTable(0);
    EXPECT_FALSE(menu->btnInfo->activeSelf());
    EXPECT_FALSE(menu->btnPlay->activeSelf());
    EXPECT_EQ(menu->txtTitle->transform().localPosition().x, 105.0f);
    EXPECT_FALSE(MenuManager::main()->IsOnTop(*menu));
    menu->UpdatePanel();
    // The handicap is written with two decimals and a point whatever the culture; 12.5 would read
    // 12.50.
    EXPECT_EQ(menu->handicap->text(), engine::FormatInvariant("{0:F2}", player().Handicap));
    EXPECT_EQ(menu->txtTitle->transform().localPosition().x, 210.0f);
}

TEST_F(ClassificationAgainstServer, TheOpenTournamentBoardMarksTheQualifiedPlacesAndThePlayer) {
    Register(player().Userid, player().Nick);
    UploadRound(player().Userid, kBoard, {2, 2}, 9);
    for (int i = 0; i < 4; ++i) {
        Register("P" + std::to_string(i));
        // The others total 0 to 3 and the local player 9, so the player is last of five and
        // outside the two qualified places.
        UploadRound("P" + std::to_string(i), kBoard, {1, 1}, i);
    }
    SpecialClassificationMenu* menu = gm().specialClassificationMenu.get();
    ASSERT_NE(menu, nullptr) << "the builder gives the manager the open-tournament board";
    menu->GetTournamentData(kBoard);
    EXPECT_EQ(menu->TournamentId(), kBoard);
    // These values are set by hand before the menu opens, so the test does not depend on a
    // tournament record for this board.
    menu->qualifiedScratch = 2;
    menu->_scoring = ScoringMode::Medal;
    SpecialClassificationSortableTable& table = *menu->specialClassificationSortableTable;
    MenuManager::main()->Open(*menu);
    ASSERT_TRUE(RunUntil([&] { return !table.loading && table.totalRows > 0; }, 2000));
    EXPECT_EQ(table.totalRows, 5);
    EXPECT_EQ(table.scoring, ScoringMode::Medal) << "taken from the menu";
    struct Row {
        const char* nick;
        const char* total;
        engine::Color color;
    };
    auto& first = static_cast<SpecialClassificationRow&>(*table.pageRows[0]);
    // The colours are read from a row and not written out here, so a change of palette does not
    // break the test. The first two rows count as qualified, the next two are ordinary, and the
    // player's row has a colour of its own.
    const Row expected[] = {{"N-P0", "0", first.backgroundQualified},
                            {"N-P1", "+1", first.backgroundQualified},
                            {"N-P2", "+2", first.backgroundActiveColor},
                            {"N-P3", "+3", first.backgroundActiveColor},
                            {"Tester", "+9", first.backgroundPlayerColor}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto& row = static_cast<SpecialClassificationRow&>(*table.pageRows[i]);
        EXPECT_EQ(row.txtNick->text(), expected[i].nick);
        EXPECT_EQ(row.txtTotal->text(), expected[i].total);
        EXPECT_EQ(SpecialClassificationRow::CellColor(row.txtNick), expected[i].color);
        EXPECT_EQ(SpecialClassificationRow::CellColor(row.txtTotal), expected[i].color);
    }
    // Five players fill rows 0 to 4. Row 5 exists on the page but has no player, and takes the
    // inactive colour.
    auto& empty = static_cast<SpecialClassificationRow&>(*table.pageRows[5]);
    EXPECT_EQ(SpecialClassificationRow::CellColor(empty.txtNick), empty.backgroundInactiveColor);
    menu->UpdateInfoMessage();
    EXPECT_NE(menu->txtInfo->text().find("first <color=#6B9EE5>2 players</color> on the Scratch"),
              std::string::npos);
    menu->Close();
    // Closing resets the flag, so the next showing counts as a first opening again.
    EXPECT_TRUE(menu->_firstOpen);
}

// The course-round and open-tournament rankings of seeded tournaments.
class RoundTournamentRanking : public ShotTournamentRanking {
protected:
    void SetUp() override {
        ShotTournamentRanking::SetUp();
        classic_ = static_cast<ClassicClassificationMenu*>(
            gm().classificationMenus[ScoreType::Classic].get());
        classic_->logoGolfCourse = std::make_shared<engine::Texture>();
        classic_->logoPuttingGreen = std::make_shared<engine::Texture>();
        classic_->logoMinigolf = std::make_shared<engine::Texture>();
    }
    bool OnTop(MenuBase& menu) const { return MenuManager::main()->IsOnTop(menu); }

    ClassicClassificationMenu* classic_ = nullptr;
};

TEST_F(RoundTournamentRanking, ACourseRoundRankingOpensWithItsTournamentsRecord) {
    struct Case {
        int board;
        const char* name;
        // A pointer to member names the logo to expect, so the table of cases can be written
        // without a menu object and is resolved against the menu inside the loop.
        std::shared_ptr<engine::Texture> ClassicClassificationMenu::*logo;
    };
    const Case cases[] = {{2, "Forest Championship", &ClassicClassificationMenu::logoGolfCourse},
                          {5, "Green Masters", &ClassicClassificationMenu::logoPuttingGreen},
                          {6, "Mini Forest", &ClassicClassificationMenu::logoMinigolf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadRound(player().Userid, c.board, {1, 0, -1}, 0);
        // Set again for each case, so that every ShowTable has to clear it anew.
        tournaments_->blocking = true;
        classic_->ShowTable(c.board);
        EXPECT_FALSE(tournaments_->blocking);
        ASSERT_TRUE(RunUntil([&] { return classic_->logo->sprite() == classic_->*c.logo; }, 2000));
        EXPECT_TRUE(OnTop(*classic_)) << "the record opens the menu";
        EXPECT_EQ(classic_->txtTournamentName->text(), c.name);
        EXPECT_NE(classic_->txtDates->text().find(" - "), std::string::npos);
        EXPECT_EQ(classic_->txtScoring->text(), "Medal");
        EXPECT_EQ(classic_->classicClassificationSortableTable->scoring, ScoringMode::Medal);
        EXPECT_TRUE(classic_->btnInfo->activeSelf()) << "the seeded tournaments have rewards";
        // Removes the logo so that the next case starts without one and has to wait for its own
        // record.
        classic_->logo->SetSprite(nullptr);
    }
}

TEST_F(RoundTournamentRanking, ACoursePlayBoardReadsTheTournamentsHoles) {
    // The sprint is played on hole 1 alone: no back nine to switch to.
    UploadRound(player().Userid, 1, {1}, 1);
    classic_->ShowTable(1);
    ClassicClassificationSortableTable& table = *classic_->classicClassificationSortableTable;
    // The menu opens when the tournament's record arrives and the rows come from a further load,
    // so both are awaited.
    ASSERT_TRUE(
        RunUntil([&] { return OnTop(*classic_) && !table.loading && table.totalRows > 0; }, 2000));
    ASSERT_EQ(table.holesInfo.rows.size(), 1u);
    EXPECT_EQ(table.holesInfo.rows[0].holeNum, 1);
    EXPECT_FALSE(table.btnNextHoles->gameObject().activeSelf());
    EXPECT_EQ(Read(static_cast<ClassicClassificationRow&>(*table.pageRows[0])).holes[0], "+1")
        << "hole 1's value, placed by the tournament's hole list";
}

TEST_F(RoundTournamentRanking, AnUnreadableTournamentShowsTheMaintenanceMessage) {
    // The name and dates are supplied, but the record of 77 cannot be read. The message must then
    // appear in place of the ranking, which stays closed.
    classic_->ShowCompetitionTable(77, "Gone", "2020-02-01 00:00:00", "2020-03-01 00:00:00",
                                   ScoreType::Classic, "Special");
    ASSERT_TRUE(RunUntil([&] { return classic_->messageScreen->gameObject().activeSelf(); }, 2000));
    EXPECT_FALSE(classic_->gameObject().activeSelf());
    // The message is shown translated, so the expected text goes through the same translation.
    EXPECT_EQ(classic_->messageScreen->Text(),
              LocalizationManager::TranslateText(AuxiliarDB::MaintenanceMsg()));
}

TEST_F(RoundTournamentRanking, TheFixedTableReadsTheCourseTypeOfItsBoard) {
    // The uploaded holes have values, which makes the dashes below meaningful: they come from the
    // type of the course and not from a missing round.
    UploadRound(player().Userid, 2, {1, 0, -1}, 0);
    ClassicClassificationTable& table = *classic_->fixedTable;
    classic_->tournamentClassificationId = 2;
    MenuManager::main()->Open(*classic_);
    table.gameObject().SetActive(false);
    table.gameObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return !table.loading && !table.rows.empty(); }, 2000));
    // A federation course shows no stored round: a dash in every hole.
    const CourseRow row = Read(*table.rows[0]);
    EXPECT_EQ(row.nick, player().Nick);
    EXPECT_EQ(row.holes[0], "-");
    EXPECT_EQ(row.holes[8], "-");
}

TEST_F(RoundTournamentRanking, AnOpenTournamentBoardTakesItsRecordAndReloadsWhenShownAgain) {
    // The id comes from the server's own seed, so the test follows if the seed is renumbered.
    const int qualifying = golfserver::TournamentSeed::kQualifyingId;
    UploadRound(player().Userid, qualifying, {1}, 1);
    SpecialClassificationMenu& open = *gm().specialClassificationMenu;
    SpecialClassificationSortableTable& table = *open.specialClassificationSortableTable;
    open.GetTournamentData(qualifying);
    ASSERT_TRUE(
        RunUntil([&] { return OnTop(open) && !table.loading && table.totalRows > 0; }, 2000));
    // The flag falls with the first opening. After that, showing the board again takes the reload
    // path tested further down.
    EXPECT_FALSE(open._firstOpen);
    EXPECT_EQ(open.txtTournamentName->text(), "Special Open Dubai Qualifying");
    EXPECT_NE(open.txtDates->text().find(" | Medal"), std::string::npos) << open.txtDates->text();
    EXPECT_EQ(open.Scoring(), ScoringMode::Medal);
    EXPECT_EQ(open.qualifiedScratch, 3);
    EXPECT_EQ(open.qualifiedHandicap, 3);
    EXPECT_FALSE(open.btnInfo->activeSelf()) << "the qualifying round has no rewards";
    EXPECT_NE(open.txtInfo->text().find("first <color=#6B9EE5>3 players</color>"),
              std::string::npos);
    EXPECT_EQ(table.holesInfo.rows.size(), 1u) << "the qualifying round is played on hole 1";

    // Shown again while open, the board reloads in place.
    table.CleanRows();
    // The rows were cleared just before, so the nick found afterwards can only come from the new
    // load.
    open.ShowTable(qualifying);
    // The table is idle when ShowTable returns and starts loading some frames later. Waiting only
    // for the end of loading would succeed at once, before the reload had begun.
    ASSERT_TRUE(RunUntil([&] { return table.loading; }, 2000));
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    EXPECT_TRUE(OnTop(open));
    EXPECT_EQ(static_cast<SpecialClassificationRow&>(*table.pageRows[0]).txtNick->text(),
              player().Nick);

    // Unreadable: the maintenance message.
    open.ShowTable(77);
    ASSERT_TRUE(RunUntil([&] { return open.messageScreen->gameObject().activeSelf(); }, 2000));
}

}  // namespace
}  // namespace e2e
