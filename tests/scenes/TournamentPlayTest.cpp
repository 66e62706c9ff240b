#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentHolePanel.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRecords.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsRow.h"
#include "competition/TournamentRewardsTable.h"
#include "competition/TournamentSpecialPanel.h"
#include "competition/TournamentTable.h"
#include "course/HolesInfoList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "scenes/CourseLayers.h"
#include "server/GolfServer.h"
#include "server/services/TournamentSeed.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/LaunchMath.h"
#include "shot/PlayerSetter.h"
#include "tests/scenes/TournamentLists.h"
#include "tests/support/GameProgram.h"

namespace {

using namespace Tarsel;
using engine::Vector3;
using golfserver::TournamentSeed;

// The whole way of a tournament through the program and the stand-in services: the player
// signs up to the seeded open tournament from its panel, enters a seeded tournament with its
// panel's play button, plays its hole with scripted
// swings, the tournament ends, and opening the list again pays his reward and claims it.
class TournamentPlay : public golftest::GameProgram {
protected:
    template <class T, class Call>
    T Ask(Call call) {
        return golftest::AskServices<T>(call,
                                        [&](auto done) { return RunUntil(done, 3000, kFrame); });
    }

    // The organiser's calendar: the tournament's end moves into the past.
    void EndTournament(int id) {
        const auto file = world().dataFolder() / "server" / golfserver::GolfServer::kDatabaseFile;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        const std::string sql =
            "UPDATE tournaments SET end_date = '2021-01-01 00:00:00', record = json_set(record,"
            " '$.endDate', '2021-01-01 00:00:00') WHERE id = " +
            std::to_string(id);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error != nullptr ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Whether the player's result has reached the tournament's board on the services (its upload
    // goes out when the round ends and may still be on its way).
    bool ResultOnBoard(int id) {
        const auto file = world().dataFolder() / "server" / golfserver::GolfServer::kDatabaseFile;
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* select = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM round_results WHERE tournamentid = ?", -1,
                               &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(select, 1, id);
            found = sqlite3_step(select) == SQLITE_ROW;
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return found;
    }

    // The player walks to the ball with the trigger and swings through it.
    bool Swing(float mph, float attack) {
        if (!RunUntil([&] { return gm().controller->gameObject().activeInHierarchy(); },
                      static_cast<int>(10.0f / kFrame), kFrame)) {
            return false;
        }
        PullTrigger(0.1);
        Step(20, kFrame);
        if (!RunUntil(
                [&] {
                    const Vector3 rig = gm().playerSetter->transform().position();
                    return ball().IsStopped() &&
                           gm().controller->gameObject().activeInHierarchy() &&
                           club().gameObject().activeInHierarchy() &&
                           LaunchMath::Flat(rig - ball().transform().position()).magnitude() < 2.0f;
                },
                static_cast<int>(10.0f / kFrame), kFrame)) {
            return false;
        }
        const int before = stops();
        SwingAt(1.2, mph, attack);
        return RunUntil([&] { return stops() > before; }, static_cast<int>(90.0f / kFrame), kFrame);
    }

    template <class P>
    static P* Panel(TournamentTable& table, int id) {
        return golftest::FindPanel<P>(table, id);
    }

    bool HasRewardEntry(int id) {
        const PlayerData& pd = PlayerManager::instance()->GetPlayerData();
        if (!pd.Rewards || !pd.Rewards->tournamentReward) {
            return false;
        }
        for (const RewardData& entry : *pd.Rewards->tournamentReward) {
            if (entry.tournamentId == id) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TournamentPlay, APlayerSignsUpEntersASeededTournamentPlaysItAndHisClaimReachesTheServices) {
    ASSERT_TRUE(Boot());
    TournamentRewards* rewards = TournamentRewards::instance();
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(rewards->tournamentMenu) << "the game's scene holds the tournament menu";
    TournamentMenu& menu = *rewards->tournamentMenu;
    const int id = TournamentSeed::kSprintId;

    // First the open tournament's qualifying phase: he signs up from its panel, and the fee is
    // paid once the services have taken the sign-up.
    PlayerData& player = PlayerManager::instance()->GetPlayerData();
    player.ZelkFees = 100;
    menu.ShowTournamentList("Special Open");
    TournamentTable& carousel = *menu.tournamentTable;
    TournamentSpecialPanel* open = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            open = Panel<TournamentSpecialPanel>(carousel, TournamentSeed::kQualifyingId);
            return open != nullptr && open->PlayEnabled();
        },
        3000, kFrame));
    open->btnPlay->Click();
    ASSERT_TRUE(
        RunUntil([&] { return open->status == SpecialTournamentStatus::Available; }, 3000, kFrame));
    EXPECT_EQ(player.ZelkFees, 50);
    EXPECT_EQ(Ask<int>([&](auto done) {
                  TournamentDB::PlayerSignedUp(player.Userid, TournamentSeed::kQualifyingId,
                                               std::move(done));
              }),
              static_cast<int>(SpecialTournamentStatus::Available))
        << "his sign-up reached the services";

    // Back to the main menu, then the list of fast competitions and the play button of the
    // one-hole tournament.
    MenuManager::main()->Back();
    Step(10, kFrame);
    menu.ShowTournamentList("Special");
    ASSERT_TRUE(RunUntil([&] { return !rewards->Checking(); }, 3000, kFrame));
    TournamentHolePanel* sprint = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            sprint = Panel<TournamentHolePanel>(carousel, id);
            return sprint != nullptr && sprint->PlayEnabled();
        },
        3000, kFrame));
    const int before = turns();
    sprint->btnPlay->Click();
    ASSERT_TRUE(RunUntil([&] { return turns() > before; }, 3000, kFrame));
    ASSERT_EQ(gm().GetGameInfo()->tournamentId, id);
    ASSERT_EQ(gm().GetGameInfo()->gameMode, GameMode::Tournament);

    // The drive, then putts from beside the cup until the hole is done.
    ASSERT_TRUE(Swing(113.0f, -1.3f));
    for (int putt = 0; putt < 6 && !HasRewardEntry(id); ++putt) {
        if (!ball().IsStopped() || gm().IsMainMenu()) {
            break;
        }
        const Vector3 hole = gm().hole->transform().position();
        const Vector3 back = LaunchMath::Flat(ball().transform().position() - hole).normalized();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(hole + back * 0.25f + Vector3(0.0f, 5.0f, 0.0f),
                                             Vector3::down(), hit, 20.0f,
                                             1 << Scenes::CourseLayers::kSurface));
        ball().transform().SetPosition(hit.point + Vector3(0.0f, 0.03f, 0.0f));
        Step(10, kFrame);
        Swing(1.5f, 0.0f);
        RunUntil([&] { return HasRewardEntry(id); }, static_cast<int>(3.0f / kFrame), kFrame);
    }
    ASSERT_TRUE(HasRewardEntry(id)) << "the tournament game ended";

    // The round's result reaches the board; once the tournament has ended, the state check
    // makes the claim row and the list's reward check pays and claims it.
    ASSERT_TRUE(RunUntil([&] { return ResultOnBoard(id); }, 3000, kFrame))
        << "the round's result reached the board";
    EndTournament(id);
    Ask<bool>([&](auto done) { TournamentDB::CheckTournamentsState(std::move(done)); });
    const auto status = Ask<RewardStatus>([&](auto done) {
        TournamentDB::GetRewardStatus(PlayerManager::instance()->GetPlayerData().Userid, id,
                                      std::move(done));
    });
    ASSERT_EQ(status.numRows, 1) << "the player's result is on the ended tournament's board";
    EXPECT_FALSE(status.rewardClaimed);

    gm().GoMainMenu();
    ASSERT_TRUE(RunUntil([&] { return gm().IsMainMenu(); }, 3000, kFrame));
    const int coins = PlayerManager::instance()->GetPlayerData().ZelkFees;
    menu.ShowTournamentList("Special");
    ASSERT_TRUE(RunUntil([&] { return !rewards->Checking(); }, 3000, kFrame));
    // Alone on the board: first of three positions sharing 300 coins as 300, 150, 100.
    EXPECT_EQ(PlayerManager::instance()->GetPlayerData().ZelkFees, coins + 300);
    const auto claimed = Ask<RewardStatus>([&](auto done) {
        TournamentDB::GetRewardStatus(PlayerManager::instance()->GetPlayerData().Userid, id,
                                      std::move(done));
    });
    EXPECT_TRUE(claimed.rewardClaimed);
}

// The scale of twelve rewarded positions in the game's rewards table, ten a page.
TEST_F(TournamentPlay, TheRewardScaleShowsTenPositionsAPage) {
    ASSERT_TRUE(Boot());
    TournamentRewardsTable& table = *TournamentRewards::instance()->rewardsTable;
    TournamentData data;
    data.rewardNum = 12;
    data.minReward = 0;
    data.maxReward = 1200;
    data.maxHandicapReward = 12;
    data.minHandicapReward = 1;
    table.OpenRewardsTable(data);
    ASSERT_TRUE(table.Initialized());
    ASSERT_EQ(table.rows.size(), 12u);
    EXPECT_EQ(table.rows[0]->rBucks->text(), "1200 <sprite=\"vcoins_\" index=0>");
    EXPECT_EQ(table.rows[1]->rBucks->text(), "600 <sprite=\"vcoins_\" index=0>");
    EXPECT_EQ(table.rows[0]->rHandicap->text(), "- 12");
    EXPECT_FALSE(table.arrowUp->activeSelf());
    EXPECT_TRUE(table.arrowDown->activeSelf());
    EXPECT_EQ(table.rows[9]->rPosition->text(), "10");
    EXPECT_FLOAT_EQ(table.rows[1]->transform().localPosition().y,
                    TournamentRewardsTable::kFirstRowY - TournamentRewardsTable::kRowStep);

    table.Next();
    EXPECT_EQ(table.offset, 10);
    EXPECT_EQ(table.rows[0]->rPosition->text(), "11");
    EXPECT_EQ(table.rows[1]->rPosition->text(), "12");
    for (std::size_t i = 2; i < 10; ++i) {
        EXPECT_FALSE(table.rows[i]->gameObject().activeSelf()) << i;
    }
    EXPECT_TRUE(table.arrowUp->activeSelf());
    EXPECT_FALSE(table.arrowDown->activeSelf());
    table.Next();
    EXPECT_EQ(table.offset, 10) << "no page past the last";

    table.Previous();
    EXPECT_EQ(table.offset, 0);
    EXPECT_EQ(table.rows[9]->rPosition->text(), "10");
    EXPECT_FALSE(table.arrowUp->activeSelf());

    table.Close();
    EXPECT_FALSE(table.Initialized());
    EXPECT_TRUE(table.rows.empty());
}

}  // namespace
