#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/PlayerData.h"
#include "app/EmbeddedServer.h"
#include "competition/ClassificationDB.h"
#include "competition/ClassificationLists.h"
#include "competition/ClassificationMenu.h"
#include "competition/ClassificationSortableTable.h"
#include "competition/RankingData.h"
#include "competition/RecordsDB.h"
#include "competition/TopPlayersRow.h"
#include "competition/TopPlayersTable.h"
#include "competition/UlvarClassificationRow.h"
#include "competition/UlvarClassificationSortableTable.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "tests/support/GameFixture.h"

namespace e2e {
namespace {

using namespace Tarsel;

// The classification client against the stand-in services, with several players on a board.
class ClassificationAgainstServer : public golftest::GameFixture {
protected:
    static constexpr int kBoard = 12;

    void SetUp() override {
        GameFixture::SetUp();
        const std::string proving = App::EmbeddedServer::NewProvingText();
        server_ = App::EmbeddedServer::Start(world().dataFolder() / "services", proving);
        GameConfig config;
        config.SetServiceRoot(server_->baseUrl());
        config.auxServicesRoot = server_->auxRoot();
        config.translationsRoot = server_->translationRoot();
        config.provingText = proving;
        Services::instance()->Configure(config);
    }
    void TearDown() override {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        GameFixture::TearDown();
        server_->Stop();
    }

    void Register(const std::string& userid) { Register(userid, "N-" + userid); }
    void Register(const std::string& userid, const std::string& nick) {
        std::optional<bool> done;
        Services::instance()->RequestString(
            {{"userid", userid}, {"nick", nick}}, "playerAutoRegisterOrLogin",
            [&](const Response& r, const std::string&) { done = r.IsOk(); });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
        ASSERT_TRUE(*done);
    }
    void Upload(const std::string& userid, int total) {
        RankingData data;
        data.points = {total, 0, 0, 0};
        data.total = total;
        std::optional<bool> done;
        ClassificationDB::UpdateRankingData(
            userid, kBoard, data, [&](const Response& r, bool ok) { done = r.IsOk() && ok; });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
        ASSERT_TRUE(*done);
    }

    std::unique_ptr<golfserver::GolfServer> server_;
};

TEST_F(ClassificationAgainstServer, ResultsOfSeveralPlayersMakeOneRankedBoard) {
    const int totals[] = {30, 45, 45, 10};
    for (int i = 0; i < 4; ++i) {
        Register("P" + std::to_string(i));
        Upload("P" + std::to_string(i), totals[i]);
    }
    std::optional<ClassificationList> page;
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
    EXPECT_EQ(page->rows[0].ranking.tiedPlayers, 2);
    EXPECT_EQ(page->rows[1].ranking.position, 1);
    EXPECT_EQ(page->rows[3].nick, "N-P3");
    EXPECT_EQ(page->rows[3].ranking.position, 4);

    std::optional<ClassificationList> top;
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
    ClassificationDB::GetNumPlayers(kBoard, [&](const Response&, int n) { players = n; });
    ASSERT_TRUE(RunUntil([&] { return players.has_value(); }, 2000));
    EXPECT_EQ(*players, 4);
}

TEST_F(ClassificationAgainstServer, TheFederationScoreTravelsWithAPointInEveryCulture) {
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
    ClassificationDB::GetUlvarPlayerPosition("P2", [&](const Response&, int p) { unranked = p; });
    ASSERT_TRUE(RunUntil([&] { return unranked.has_value(); }, 2000));
    EXPECT_EQ(*unranked, 0);
}

TEST_F(ClassificationAgainstServer, TheInRoundStandingOfANewcomerIsPlaceZero) {
    Register(player().Userid);
    std::optional<RankingData> standing;
    ClassificationDB::GetClassificationData([&](const RankingData& data) { standing = data; });
    ASSERT_TRUE(RunUntil([&] { return standing.has_value(); }, 2000));
    EXPECT_EQ(standing->position, 0);
    EXPECT_EQ(standing->total, 0);
}

// A screen the builders placed on the menu canvas.
engine::Transform* Screen(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* root : scene.GetRootObjects()) {
        if (root->name() == "Canvas") {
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
    Register(player().Userid, player().Nick);
    Upload(player().Userid, 45);
    for (int i = 0; i < 12; ++i) {
        Register("P" + std::to_string(i));
        Upload("P" + std::to_string(i), i < 2 ? 60 : 40 - i);
    }
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    game->tournamentId = kBoard;
    ASSERT_TRUE(StartGame(game));
    gm().GoRanking();
    EXPECT_TRUE(gm().GoingRanking());
    ASSERT_TRUE(gm().onMenuStartedAction);
    // The menu start runs the action.
    auto action = gm().onMenuStartedAction;
    action();

    auto* menu =
        static_cast<ClassificationMenu*>(gm().classificationMenus[ScoreType::Points].get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(gm().classificationMenus[ScoreType::Distance].get(), menu);
    ClassificationSortableTable& table = *menu->table;
    ASSERT_TRUE(RunUntil([&] { return !table.loading && table.totalRows > 0; }, 2000));
    EXPECT_TRUE(MenuManager::main()->IsOnTop(*menu));
    EXPECT_EQ(menu->tournamentClassificationId, kBoard);
    EXPECT_EQ(menu->txtTitle->text(), "RANKING");
    EXPECT_EQ(table.totalRows, 13);
    EXPECT_EQ(table.txtPosition->text(), "3") << "behind the two players tied on 60";
    EXPECT_EQ(table.txtPlayer->text(), player().Nick);
    ASSERT_EQ(table.pageRows.size(), 10u);
    EXPECT_EQ(Field(*table.pageRows[1], 2), "1") << "P0 and P1 share the first place";
    EXPECT_EQ(Field(*table.pageRows[2], 3), player().Nick);
    EXPECT_TRUE(table.CanGoNext());

    // The window the service sent holds the whole board: the next page comes from it.
    table.NextPage();
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    EXPECT_EQ(table.currentPage, 1);
    EXPECT_EQ(Field(*table.pageRows[0], 3), "N-P9");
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
    ASSERT_TRUE(RunUntil([&] { return !table.loading; }, 2000));
    EXPECT_EQ(table.txtPosition->text(), "-");
    EXPECT_EQ(table.totalRows, 0);
    EXPECT_FALSE(table.msgError->activeSelf());
}

TEST_F(ClassificationAgainstServer, TheFederationScreenShowsScoresWithThePlusRule) {
    Register(player().Userid, player().Nick);
    const std::pair<const char*, float> scores[] = {
        {"P1", 2.5f}, {"P2", -1.25f}, {"P3", 0.0f}, {"OC_1001", 1.0f}};
    for (const auto& [userid, score] : scores) {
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
    const std::pair<const char*, int> eagles[] = {{"P1", 3}, {"P2", 2}, {"OC_1001", 1}};
    for (const auto& [userid, count] : eagles) {
        if (std::string(userid) != player().Userid) {
            Register(userid);
        }
        for (int i = 0; i < count; ++i) {
            std::optional<bool> done;
            RecordsDB::SaveShot(userid, "eagle", 200 + i,
                                [&](const Response& r, bool) { done = r.IsOk(); });
            ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
        }
    }
    engine::Transform* screen = Screen(scene(), "TopPlayersMenu");
    ASSERT_NE(screen, nullptr);
    auto* table = screen->Find("Table")->gameObject().GetComponent<TopPlayersTable>();
    table->playersLimit = 2;
    MenuManager::main()->Open(*screen->gameObject().GetComponent<MenuBase>());
    ASSERT_TRUE(RunUntil([&] { return !table->loading && table->totalRows > 0; }, 2000));
    EXPECT_EQ(table->txtPosition->text(), ">2") << "third, beyond the limit";
    EXPECT_EQ(table->totalRows, 2) << "the board stops at the limit";
    EXPECT_EQ(table->txtRange->text().find("THIS WEEK") != std::string::npos, true);
    EXPECT_NE(table->txtDateFrom->text().find("2"), std::string::npos);
    auto* first = static_cast<TopPlayersRow*>(table->pageRows[0].get());
    EXPECT_EQ(first->texts[1]->text(), "N-P1");
    EXPECT_EQ(first->texts[2]->text(), "3");
    table->OnFindPlayerClicked();
    EXPECT_FALSE(table->loading) << "a place beyond the limit is not looked for";

    table->OnFriendsOnlyClicked(true);
    ASSERT_TRUE(RunUntil([&] { return !table->loading; }, 2000));
    EXPECT_EQ(table->txtPosition->text(), "1") << "among friends only, by index";
    table->OnShowRangeClicked("all");
    ASSERT_TRUE(RunUntil([&] { return !table->loading; }, 2000));
    EXPECT_EQ(table->range, TopPlayersTable::DateRange::all);
    EXPECT_EQ(table->txtDateFrom->text(), "");
}

}  // namespace
}  // namespace e2e
