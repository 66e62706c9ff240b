/*
 * Plays tournament lists, reward payments and entry checks end to end: the game's own screens and
 * database calls talk to the embedded services, and the tests read the menu, the reward window,
 * the player's coins and the game that was set up. Requests answer through callbacks, so a test
 * starts a call, steps frames until the callback has filled an optional, and only then looks at
 * the result. Data flows from a stored result through the state check to a reward row, which
 * opening a list turns into coins. That order matters: a claim asked for before the result and the
 * state check would have nothing to rest on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "app/EmbeddedServer.h"
#include "competition/ClassificationDB.h"
#include "competition/RankingData.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRecords.h"
#include "competition/TournamentRewards.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "course/HolesInfoList.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/SettingsDummy.h"
#include "platform/User.h"
#include "platform/UserDummy.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "scenes/TournamentScreens.h"
#include "server/services/TournamentSeed.h"
#include "tests/e2e/ServerGameFixture.h"
#include "tests/support/GameFixture.h"

namespace e2e {
namespace {

using namespace Tarsel;
using golfserver::TournamentSeed;

// The headless game with the tournament screens of the game's own builder, talking to the
// stand-in services with their seeded tournaments.
class TournamentsAgainstServer : public e2e::ServerGameFixture {
protected:
    void SetUp() override {
        ServerGameFixture::SetUp();
        // The base SetUp has already pointed the services at the embedded server, so whatever
        // these screens request goes there. Both pointers are borrowed; the fixture deletes
        // neither.
        menu_ = &Scenes::BuildTournamentScreens(menus().gameObject(), gm());
        rewards_ = TournamentRewards::instance();
    }
    // A result of the player on a shot-based board.
    void Result(int tournamentId, int total) {
        RankingData data;
        data.total = total;
        std::optional<bool> ok;
        // The callback writes to a local through a reference, so the wait has to end before this
        // function returns. A failed ASSERT leaves only this helper, and the calling test goes on
        // with its next line.
        ClassificationDB::UpdateRankingData(player().Userid, tournamentId, data,
                                            [&](const Response& r, bool) { ok = r.IsOk(); });
        ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }, 2000));
        ASSERT_TRUE(*ok);
    }

    void CheckState() {
        std::optional<bool> done;
        // An empty optional means no answer yet, and false means an answer with an error; the two
        // asserts tell these cases apart.
        TournamentDB::CheckTournamentsState([&](const Response& r, bool) { done = r.IsOk(); });
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }, 2000));
        ASSERT_TRUE(*done);
    }

    // Asks for the player's reward row, which has numRows 1 for the ended tournament and 0 for the
    // running one. ASSERT needs a void function, so this one uses EXPECT and hands back a default
    // RewardStatus when no answer came in time.
    RewardStatus Claim(int tournamentId) {
        std::optional<RewardStatus> status;
        TournamentDB::GetRewardStatus(player().Userid, tournamentId,
                                      [&](const Response& r, const RewardStatus& s) {
                                          EXPECT_TRUE(r.IsOk()) << r.details;
                                          status = s;
                                      });
        EXPECT_TRUE(RunUntil([&] { return status.has_value(); }, 2000));
        return status.value_or(RewardStatus{});
    }

    // Opens a list and frames until its reward check has had every answer.
    void OpenList(const std::string& selector) {
        menu_->ShowTournamentList(selector);
        // The reward check sends requests of its own, so the list is not ready when the call above
        // returns. Five more frames then run before the caller reads the table or the window.
        ASSERT_TRUE(RunUntil([&] { return !rewards_->Checking(); }, 4000));
        Step(5);
    }

    TournamentMenu* menu_ = nullptr;
    TournamentRewards* rewards_ = nullptr;
};

TEST_F(TournamentsAgainstServer, TheRewardOfAnEndedTournamentIsPaidOnceAndItsClaimIsKept) {
    Login();
    Result(TournamentSeed::kEndedId, 90);
    // The ended tournament has its reward row only for a player with a result, so the result is
    // stored first and the states are checked before the claim is read.
    CheckState();
    ASSERT_EQ(Claim(TournamentSeed::kEndedId).numRows, 1);
    // The balance is taken before the list is opened, because opening the list is what pays.
    const int coins = player().ZelkFees;

    OpenList("Distance");
    EXPECT_EQ(menu_->tournament, ScoreType::Distance);
    // The carousel holds the driving-range list, the ended tournament first.
    ASSERT_TRUE(RunUntil([&] { return menu_->tournamentTable->rows.size() == 2; }, 2000));
    EXPECT_EQ(menu_->tournamentTable->rows[0].id, TournamentSeed::kEndedId);
    EXPECT_EQ(menu_->tournamentTable->rows[1].id, 4);
    EXPECT_EQ(menu_->tournamentTable->panelsLeft, 1);
    // Alone in first place of a scale of 100, 50, 33, 25, 20.
    EXPECT_EQ(player().ZelkFees, coins + 100);
    ASSERT_TRUE(rewards_->rewardsWindow->gameObject().activeInHierarchy());
    EXPECT_EQ(rewards_->txtReward->text(), "100 Vantor Coins");
    EXPECT_EQ(rewards_->txtMessage->text(), "Congratulations! You are the winner!");
    EXPECT_EQ(rewards_->txtName->text(), "Last Winter Drive");
    EXPECT_TRUE(rewards_->hasRewardsUI->activeSelf());
    EXPECT_FALSE(rewards_->noRewardsUI->activeSelf());
    // Asked of the services again: the claim has to be kept there as well as in the player's own
    // record, which is looked at next.
    EXPECT_TRUE(Claim(TournamentSeed::kEndedId).rewardClaimed);
    ASSERT_TRUE(player().Rewards && player().Rewards->tournamentReward);
    ASSERT_EQ(player().Rewards->tournamentReward->size(), 1u);
    EXPECT_TRUE(player().Rewards->tournamentReward->front().rewardClaimed);
    ASSERT_TRUE(RunUntil([&] { return !player().IsPending(); }, 2000))
        << "the record with the coins is uploaded";
    rewards_->NextReward();
    Step(5);

    // The list opened again, and a claim sent again, pay nothing more.
    OpenList("Distance");
    // The total is compared with the balance from before the first opening, so a second payment
    // would show up as coins + 200.
    EXPECT_EQ(player().ZelkFees, coins + 100);
    std::optional<bool> again;
    // A repeated claim is not an error. The response is OK and the bool says that nothing was
    // newly marked, so a caller has to look at the bool, not the response, before it pays.
    TournamentDB::UpdateRewardStatus(player().Userid, TournamentSeed::kEndedId, 1,
                                     [&](const Response& r, bool marked) {
                                         EXPECT_TRUE(r.IsOk());
                                         again = marked;
                                     });
    ASSERT_TRUE(RunUntil([&] { return again.has_value(); }, 2000));
    EXPECT_FALSE(*again);
    EXPECT_EQ(player().ZelkFees, coins + 100);
}

TEST_F(TournamentsAgainstServer, ARunningTournamentPaysNothingYet) {
    Login();
    // Tournament 4 is the second row of the same Distance list. The steps match those of the paid
    // case, which leaves the tournament's state as the difference.
    Result(4, 80);
    CheckState();
    const int coins = player().ZelkFees;
    OpenList("Distance");
    EXPECT_EQ(player().ZelkFees, coins);
    EXPECT_FALSE(rewards_->rewardsWindow->gameObject().activeInHierarchy());
    EXPECT_EQ(Claim(4).numRows, 0);
}

TEST_F(TournamentsAgainstServer, AnUnregisteredPlayerIsToldToRegisterInsteadOfTheList) {
    // There is no Login here: the check on the player's validity alone has to put the notice in
    // place of the list.
    player().SetValid(false);
    OpenList("Special");
    EXPECT_FALSE(menu_->showTournamentMenu);
    ASSERT_TRUE(menu_->accountRequired->gameObject().activeInHierarchy());
    EXPECT_EQ(menu_->accountRequired->Text(), "YOU NEED TO REGISTER TO ACCESS THE TOURNAMENT");
}

// The tournament and its holes are fetched first and passed to the menu, then the GameInfo held by
// the game manager is compared with the seeded tournament field by field.
TEST_F(TournamentsAgainstServer, TheEntryByRowHandsTheGameManagerTheTournamentsGame) {
    Login();
    std::optional<TournamentData> data;
    TournamentDB::GetTournamentData(TournamentSeed::kSprintId,
                                    [&](const Response& r, const TournamentData& d) {
                                        EXPECT_TRUE(r.IsOk()) << r.details;
                                        data = d;
                                    });
    ASSERT_TRUE(RunUntil([&] { return data.has_value(); }, 2000));
    std::optional<HolesInfoList> holes;
    TournamentDB::GetHolesInfo(TournamentSeed::kSprintId, 0,
                               [&](const Response& r, const HolesInfoList& h) {
                                   EXPECT_TRUE(r.IsOk()) << r.details;
                                   holes = h;
                               });
    ASSERT_TRUE(RunUntil([&] { return holes.has_value(); }, 2000));
    ASSERT_EQ(holes->rows.size(), 1u);

    menu_->ShowTournamentList("Special");
    // Entering is asynchronous, so it is recognised by a rise in this count. The flag `loading` is
    // set as soon as the call returns and is cleared by the time the turn has come.
    const int before = nextTurns();
    // The menu gets a pointer to the holes; they are a local of this test and outlive the wait
    // below.
    menu_->LoadTournament(*data, data->id, {ClubType::Putt, ClubType::Wood}, true, &*holes, true);
    EXPECT_TRUE(menu_->loading);
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > before; }, 2000));
    EXPECT_FALSE(menu_->loading);
    const GameInfo* game = gm().GetGameInfo();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameMode, GameMode::Tournament);
    EXPECT_EQ(game->tournamentId, TournamentSeed::kSprintId);
    EXPECT_EQ(game->tournamentName, "Forest Sprint");
    EXPECT_EQ(game->scene, "ForestClassic");
    EXPECT_EQ(game->courseId, "forest");
    EXPECT_EQ(game->golfCourseType, GolfCourseType::Special);
    EXPECT_EQ(game->scoreType, ScoreType::Classic);
    EXPECT_EQ(game->scoringVariant, static_cast<int>(ScoringMode::Medal));
    EXPECT_EQ(game->numHoles, 1);
    ASSERT_EQ(game->holesInfo.size(), 1u);
    EXPECT_EQ(game->holesInfo[0].holeNum, 1);
    EXPECT_TRUE(game->valuable);
    EXPECT_TRUE(game->scratch);
    EXPECT_EQ(game->handicap, 48);
    // The clubs went in as Putt, Wood and come out as Wood, Putt, so the order in the game does
    // not follow the caller's.
    EXPECT_EQ(game->clubTypes, (std::vector<ClubType>{ClubType::Wood, ClubType::Putt}));
}

// Tries the same tournament three times, changing only the handicap limit, the final flag and the
// player's handicap, so each outcome belongs to one condition.
TEST_F(TournamentsAgainstServer, TheEntryGatesStopTheGameWithTheirScreen) {
    Login();
    player().Handicap = 18.4f;
    const auto enter = [&](int handicap, bool final) {
        menu_->LoadTournament(TournamentSeed::kEndedId, 0, handicap, {ClubType::Wood}, 3, true,
                              ScoreType::Distance, ScoringMode::None, GolfScene::ForestDR, final,
                              nullptr, GolfCourseType::None, "All", false, false);
        // A refusal starts no turn that could be waited for, so a fixed run of frames gives a
        // wrongly started game time to show itself.
        Step(60);
    };
    menu_->ShowTournamentList("Distance");
    const int before = nextTurns();
    enter(18, false);
    // The comparison keeps the fraction: 18.4 cut to 18 would pass a limit of 18.
    EXPECT_TRUE(menu_->handicapRequired->gameObject().activeInHierarchy()) << "18.4 above 18";
    EXPECT_EQ(nextTurns(), before);
    menu_->handicapRequired->gameObject().SetActive(false);

    // Not on the final's board: the message, no game.
    enter(48, true);
    ASSERT_TRUE(
        RunUntil([&] { return menu_->messageScreen->gameObject().activeInHierarchy(); }, 2000));
    EXPECT_NE(menu_->messageScreen->Text().find("YOU ARE NOT QUALIFIED FOR THE FINAL"),
              std::string::npos);
    EXPECT_EQ(nextTurns(), before);

    player().Handicap = 18.0f;
    // The limit itself is allowed: 18.0 against 18 enters. Neither refusal raised the count, so
    // the value in `before` still serves for this wait, even if the turn came during the 60 frames
    // inside `enter`.
    enter(18, false);
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > before; }, 2000)) << "18.0 enters";
    EXPECT_EQ(gm().GetGameInfo()->scene, "ForestDR");
    EXPECT_EQ(gm().GetGameInfo()->maxShots, 3);
}

}  // namespace
}  // namespace e2e
