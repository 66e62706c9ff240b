/*
 * Checks what a player needs to enter a game, the coin fee and the handicap limit, and when the
 * fee is taken. CheckRequirements is tested alone with a table, then the other tests start whole
 * games and compare the coin balance before and after. The record's charged mark ties them
 * together: it is set on payment, travels with a copied record and keeps a resumed game from being
 * paid twice. A replay is a new entry and costs the fee again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "account/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GameRequirements.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class RequirementsTest : public golftest::GameFixture {
protected:
    std::shared_ptr<GameInfo> FeeGame(int fee) {
        auto game = MakeGame(ScoreType::Distance, GameMode::Tournament);
        game->tournamentFee = fee;
        return game;
    }
};

TEST_F(RequirementsTest, CoinsAndHandicapLimit) {
    struct Case {
        const char* name;
        int coins, fee;
        float handicap;
        int limit, segments;
        bool pass;
        const char* warning;
    };
    // Both limits are inclusive: 30 coins pay a fee of 30, and a handicap of 18.0 meets a limit of
    // 18 while 18.1 does not. With two segments the limit is not applied, so 30.0 passes as well.
    const std::vector<Case> cases{
        {"no fee, no limit", 0, 0, 48.0f, 10000, 1, true, nullptr},
        {"balance equal to the fee", 30, 30, 48.0f, 10000, 1, true, nullptr},
        {"balance below the fee", 29, 30, 48.0f, 10000, 1, false,
         "No Vantor Coins (formerly ZelkFees)"},
        {"handicap equal to the limit", 0, 0, 18.0f, 18, 1, true, nullptr},
        {"handicap above the limit", 0, 0, 18.1f, 18, 1, false, "No handicap"},
        {"limit ignored with several segments", 0, 0, 30.0f, 18, 2, true, nullptr},
    };
    for (const Case& c : cases) {
        log().Clear();
        player().ZelkFees = c.coins;
        player().Handicap = c.handicap;
        GameInfo game;
        game.tournamentFee = c.fee;
        game.handicap = c.limit;
        game.segments = c.segments;
        // Both warnings are closed first, since a case before may have left one open.
        requirements().menuNoZelkFees->SetActive(false);
        requirements().menuNoHandicap->SetActive(false);

        EXPECT_EQ(requirements().CheckRequirements(game), c.pass) << c.name;
        if (c.warning != nullptr) {
            EXPECT_TRUE(log().ContainsExactly(c.warning)) << c.name;
        }
        // When a warning is expected, a fee above the balance means the coin menu, and otherwise
        // the handicap menu. The other one has to stay closed.
        EXPECT_EQ(requirements().menuNoZelkFees->activeSelf(),
                  c.warning != nullptr && c.fee > c.coins)
            << c.name;
        EXPECT_EQ(requirements().menuNoHandicap->activeSelf(),
                  c.warning != nullptr && c.fee <= c.coins)
            << c.name;
    }
}

TEST_F(RequirementsTest, TheFeeIsPaidOnceAndTheRecordMarkedCharged) {
    player().ZelkFees = 50;
    auto game = FeeGame(30);
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(player().ZelkFees, 20);
    EXPECT_TRUE(game->charged);
    EXPECT_TRUE(log().ContainsExactly("Coins: 30"));
}

TEST_F(RequirementsTest, AResumedGameIsNotChargedAgain) {
    player().ZelkFees = 50;
    auto game = FeeGame(30);
    ASSERT_TRUE(StartGame(game));
    // Puts the manager back in the menu by hand, without the scene change of a real return.
    gm().mainMenu = true;

    // The saved game carries the record as it was stored, charged included.
    auto resumed = std::make_shared<GameInfo>(*game);
    ASSERT_TRUE(StartGame(resumed));
    EXPECT_EQ(player().ZelkFees, 20);
    // The log is not cleared between the two starts, so a count of one means that the second took
    // nothing.
    EXPECT_EQ(log().Count("Coins: 30"), 1);
}

TEST_F(RequirementsTest, AChargedGameSkipsTheChecks) {
    // Both checks would fail here, with no coins for a fee of 30 and a handicap of 40 over a limit
    // of 10. The charged mark alone lets the game start.
    player().ZelkFees = 0;
    player().Handicap = 40.0f;
    auto game = FeeGame(30);
    game->charged = true;
    game->handicap = 10;
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(player().ZelkFees, 0);
    EXPECT_FALSE(log().Contains("Coins:"));
}

TEST_F(RequirementsTest, NoFeeIsNeverPaid) {
    player().ZelkFees = 0;
    auto game = FeeGame(0);
    ASSERT_TRUE(StartGame(game));
    // With no fee there is no payment, so the mark stays unset too.
    EXPECT_FALSE(game->charged);
    EXPECT_FALSE(log().Contains("Coins:"));
}

TEST_F(RequirementsTest, ACourseReplayIsANewPaidEntryToo) {
    player().ZelkFees = 100;
    auto game = MakeGame(ScoreType::Classic, GameMode::Tournament);
    game->tournamentFee = 30;
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(player().ZelkFees, 70);
    // The count of turns is read before the replay, so that the wait ends with a turn of the new
    // round and not with one of the first.
    const int turns = nextTurns();
    gm().GoPlayAgain();
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > turns; }, 200));
    // The fee is taken twice, 100 - 30 - 30 = 40, although the first start had marked the record
    // as charged.
    EXPECT_EQ(player().ZelkFees, 40);

    // A resumed copy of the paid record is not charged again.
    gm().mainMenu = true;
    auto resumed = std::make_shared<GameInfo>(*game);
    ASSERT_TRUE(StartGame(resumed));
    EXPECT_EQ(player().ZelkFees, 40);
}

// The same rule for a range game: the replay pays a second 30.
TEST_F(RequirementsTest, AReplayIsANewPaidEntry) {
    player().ZelkFees = 100;
    auto game = FeeGame(30);
    ASSERT_TRUE(StartGame(game));
    const int turns = nextTurns();
    gm().GoPlayAgain();
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > turns; }, 100));
    EXPECT_EQ(player().ZelkFees, 40);
}

TEST_F(RequirementsTest, FailedRequirementsLeaveTheManagerInTheMenu) {
    player().ZelkFees = 10;
    auto game = FeeGame(30);
    gm().GoPlay(game);
    // Gives a scene load time to show itself. The scene name stays empty because this test has
    // loaded none.
    Step(20);
    EXPECT_TRUE(gm().IsMainMenu());
    EXPECT_EQ(loader().CurrentScene(), "");
    EXPECT_EQ(nextTurns(), 0);
    EXPECT_TRUE(requirements().menuNoZelkFees->activeSelf());
    EXPECT_EQ(player().ZelkFees, 10);
    EXPECT_NE(gm().gameLogic, nullptr) << "the new logic is kept";
}

TEST_F(RequirementsTest, FailedRequirementsUnblockTheMenuPanel) {
    engine::SceneObject& blocker = Create("BlockingPanel");
    menus().blockingPanel = &blocker;
    player().ZelkFees = 10;
    menus().BlockPanel(true);
    gm().GoPlay(FeeGame(30));
    // No frame has run since GoPlay, so the panel was released within the call.
    EXPECT_FALSE(blocker.activeSelf()) << "a refused game gives the menu back at once";

    // The balance now equals the fee, so the same game is accepted.
    player().ZelkFees = 30;
    menus().BlockPanel(true);
    gm().GoPlay(FeeGame(30));
    EXPECT_TRUE(blocker.activeSelf()) << "a game that starts keeps the panel until it has started";
    // The panel is released later, while the world runs and the game gets under way.
    EXPECT_TRUE(RunUntil([&] { return !blocker.activeSelf(); }, 200));
}

}  // namespace
