/*
 * Tests how the turn passes between seats, who controls it, and how a turn record is restored,
 * refused or reset. Prepare builds the game, its logic and its score by hand; a test then usually
 * calls Initialize on the turn manager, moves the turn and reads the record back. Whether a seat
 * may play depends on the game logic and the score, so tests change those rather than the turn
 * manager. Bots need SetupBots after Prepare, and online tests set the connection, then the room,
 * and only then update the turn data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "online/BotCap.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/OnlineManager.h"
#include "online/RoomPlayer.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/ScoreLogicDR.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/PhysicsManager.h"
#include "shot/PlayerSetter.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// Turns of a driving-range competition set up by hand: a player may play while he is in the
// game and has shots left, so removing players and using up shots decides who can play.
class TurnOrderTest : public golftest::GameFixture {
protected:
    // The player count includes the bots: Prepare(3, 2) is one human and two bots. Calling it
    // again replaces the game, so a returned reference should not be kept past the next call.
    GameInfo& Prepare(int players, int bots = 0, GameMode mode = GameMode::Competition) {
        game_ = MakeGame(ScoreType::Distance, mode);
        game_->numPlayers = players;
        game_->numBots = bots;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Distance);
        gm().gameLogic->Initialize(game_);
        gm().mainMenu = false;
        gm().gameMode = mode;
        gm().scoreType = ScoreType::Distance;
        // Done last, when the manager already has the new game logic, mode and score type.
        gm().GetScoreLogic()->Initialize();
        return *game_;
    }
    ScoreLogicDR& score() { return *gm().GetScoreLogic<ScoreLogicDR>(); }
    // Sets the count to the maximum without playing strokes; the player stays in the game but
    // cannot take a turn.
    void UseAllShots(int player) { score().SetShotNum(player, game_->maxShots); }
    // Fills the room with actor numbers from 10 and nicks from P0. The turn data is updated last
    // because it takes its seats from the room.
    void GoOnline(int humans, int localActorIndex, bool master) {
        online().SetConnectionState(true, master);
        std::vector<RoomPlayer> room;
        for (int i = 0; i < humans; ++i) {
            room.push_back(RoomPlayer{10 + i, "P" + std::to_string(i), i == localActorIndex});
        }
        online().SetRoom("Room_test", room);
        turns().UpdateTurnData(true);
    }

    std::shared_ptr<GameInfo> game_;
};

TEST_F(TurnOrderTest, NextTurnSkipsRemovedPlayersAndWraps) {
    struct Case {
        int from, to;
    };
    // With seat 1 removed, 0 must pass over it to 2, and 2 must wrap round to 0.
    for (const Case& c : {Case{0, 2}, Case{2, 0}}) {
        Prepare(3);
        gm().RemoveFromGame(1);
        turns().Initialize();
        turns().SetCurrentPlayerTurn(c.from);
        turns().NextTurn();
        EXPECT_EQ(turns().GetCurrentTurn(), c.to) << "from " << c.from;
        EXPECT_EQ(turns().GetPreviousTurn(), c.from);
    }
}

TEST_F(TurnOrderTest, WhenNobodyCanPlayTheTurnStaysAndIsStillInvoked) {
    Prepare(3);
    turns().Initialize();
    turns().SetCurrentPlayerTurn(1);
    for (int p = 0; p < 3; ++p) {
        UseAllShots(p);
    }
    // 2.5 is only a marker: invoking a turn sets the scale back to 1, which shows that the call
    // happened even though the turn did not move.
    engine::Time::SetTimeScale(2.5f);
    const int before = nextTurns();

    turns().NextTurn();

    EXPECT_EQ(turns().GetCurrentTurn(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the turn was invoked";
    EXPECT_EQ(nextTurns(), before) << "a player who cannot play gets no next-turn step";
}

TEST_F(TurnOrderTest, ForcedFirstTurnIsTakenOnceAndReset) {
    GameInfo& game = Prepare(3);
    // Set before Initialize, which takes the value and puts -1 back in its place.
    game.firstTurn = 2;
    turns().Initialize();
    EXPECT_EQ(turns().GetCurrentTurn(), 2);
    EXPECT_EQ(game.firstTurn, -1);
    EXPECT_TRUE(turns().IsFirstTurn());
}

TEST_F(TurnOrderTest, ForcedFirstTurnOutsideTheSeatsFallsBackToTheOrder) {
    GameInfo& game = Prepare(2);
    // Seats here are 0 and 1, so 7 is logged and dropped, and it is reset just like a valid value.
    game.firstTurn = 7;
    turns().Initialize();
    EXPECT_EQ(turns().GetCurrentTurn(), 0);
    EXPECT_EQ(game.firstTurn, -1);
    EXPECT_TRUE(log().Contains("First turn 7"));
}

TEST_F(TurnOrderTest, RestoredRecordIsKeptByInitialize) {
    Prepare(3);
    TurnData saved;
    // The order lists seats by position: seat 2 starts, then 0, then 1. The current player is a
    // seat number too, not a position, so 1 means the last in this order.
    saved.turnOrder = {2, 0, 1};
    saved.nCurrentPlayer = 1;
    saved.played = {true, false, true};
    saved.firstTurn = false;
    // This flag marks the record as restored, and Initialize then keeps it.
    saved.isLoadedData = true;
    turns().SetTurnData(saved);

    turns().Initialize();

    EXPECT_EQ(turns().GetTurnData().turnOrder, saved.turnOrder);
    EXPECT_EQ(turns().GetCurrentTurn(), 1);
    EXPECT_EQ(turns().GetTurnData().played, saved.played);
    EXPECT_FALSE(turns().IsFirstTurn());
    EXPECT_EQ(turns().GetFirstTurnPlayer(), 2);
    EXPECT_EQ(turns().GetLastTurnPlayer(), 1);
}

TEST_F(TurnOrderTest, AnImpossibleRestoredRecordIsRefusedWhole) {
    Prepare(3);
    turns().Initialize();
    // A copy, not a reference, so it still holds the old values after the attempts below.
    const TurnData before = turns().GetTurnData();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(TurnData&);
    };
    // Each row spoils a single field of an otherwise good record, so a refusal can only come from
    // that field. Seats run from 0 to 3, which makes 4 the first impossible one.
    const Case cases[] = {
        {"current turn far past the seats", [](TurnData& td) { td.nCurrentPlayer = 1 << 30; }},
        {"negative local turn", [](TurnData& td) { td.nLocalPlayer = -1; }},
        {"previous turn past the seats", [](TurnData& td) { td.nPrevPlayer = 4; }},
        {"order naming no seat",
         [](TurnData& td) {
             td.turnOrder = {0, 9, 1};
         }},
        {"order naming a seat twice",
         [](TurnData& td) {
             td.turnOrder = {0, 0, 1};
         }},
        {"more flags than seats", [](TurnData& td) { td.played.assign(9, true); }},
    };
    for (const Case& c : cases) {
        TurnData saved;
        saved.turnOrder = {2, 0, 1};
        saved.nCurrentPlayer = 1;
        saved.played = {true, false, true};
        saved.isLoadedData = true;
        c.spoil(saved);
        // Without this, the message from an earlier row would satisfy the check for this one.
        log().Clear();
        EXPECT_FALSE(turns().SetTurnData(saved)) << c.name;
        EXPECT_TRUE(log().Contains("Turn record refused: ")) << c.name;
        // A refused record must leave no trace: order, current turn and loaded flag are all as
        // before.
        EXPECT_EQ(turns().GetTurnData().turnOrder, before.turnOrder) << c.name;
        EXPECT_EQ(turns().GetCurrentTurn(), before.nCurrentPlayer) << c.name;
        EXPECT_FALSE(turns().GetTurnData().isLoadedData) << c.name;
    }
    TurnData nobodyLeft;
    nobodyLeft.turnOrder = {0, 1, 2};
    // Here -1 is a valid value, unlike for the local turn above. The odd first player of 77 does
    // not lead to a refusal either.
    nobodyLeft.nCurrentPlayer = -1;
    nobodyLeft.firstTurnPlayer = 77;
    EXPECT_TRUE(turns().SetTurnData(nobodyLeft)) << "-1: nobody was left to play";
}

TEST_F(TurnOrderTest, ATurnWrittenPastTheSeatsMarksNothing) {
    Prepare(3);
    turns().Initialize();
    // Written through the reference, which goes round the checks in SetTurnData. NextTurn must
    // then neither use the number as an index nor grow the flags to fit it.
    turns().GetTurnData().nCurrentPlayer = 1 << 30;
    turns().NextTurn();
    EXPECT_EQ(turns().GetTurnData().played.size(), 3u);
    EXPECT_EQ(turns().GetPreviousTurn(), 1 << 30);
    EXPECT_EQ(turns().GetCurrentTurn(), 0) << "the order goes on from its start";
}

TEST_F(TurnOrderTest, FirstRoundEndsWhenTheTurnReachesSomeoneWhoPlayed) {
    // What ends the first round is arriving at a seat already marked as played, not a number of
    // turns.
    Prepare(2);
    turns().Initialize();
    EXPECT_TRUE(turns().IsFirstTurn());
    turns().NextTurn();  // 0 -> 1
    EXPECT_TRUE(turns().IsFirstTurn());
    turns().NextTurn();  // 1 -> 0, who has played
    EXPECT_FALSE(turns().IsFirstTurn());
    EXPECT_EQ(turns().GetCurrentTurn(), 0);
}

TEST_F(TurnOrderTest, FirstAndLastPlayerSkipRemovedPlayers) {
    Prepare(3);
    gm().RemoveFromGame(0);
    gm().RemoveFromGame(2);
    turns().Initialize();
    EXPECT_EQ(turns().GetFirstTurnPlayer(), 1);
    EXPECT_EQ(turns().GetLastTurnPlayer(), 1);
    // Removed after Initialize, yet both answers change, so they are worked out at the time of the
    // call. With nobody left they are -1.
    gm().RemoveFromGame(1);
    EXPECT_EQ(turns().GetFirstTurnPlayer(), -1);
    EXPECT_EQ(turns().GetLastTurnPlayer(), -1);
}

TEST_F(TurnOrderTest, BotSeatsOffline) {
    Prepare(3, 2);
    bots().SetupBots();
    turns().Initialize();
    // Offline the human has seat 0 and the bots follow, so the bot id is the turn minus 1. Turn 3
    // has no bot and gives -1, although IsBot is still true for it; check the id before using it
    // to fetch a bot.
    const std::vector<std::pair<int, int>> botIds{{0, -1}, {1, 0}, {2, 1}, {3, -1}};
    for (const auto& [turn, id] : botIds) {
        EXPECT_EQ(turns().GetBotIdByTurn(turn), id) << "turn " << turn;
        EXPECT_EQ(turns().IsBot(turn), turn >= 1) << "turn " << turn;
    }
    EXPECT_EQ(turns().GetTurnByBotId(0), 1);
    EXPECT_EQ(turns().GetTurnByBotId(1), 2);
    EXPECT_EQ(turns().GetTurnByBotId(2), -1);
    EXPECT_EQ(turns().GetTurnByBotId(-1), -1);
    EXPECT_EQ(turns().GetPlayerNickByTurn(0), "Tester");
    EXPECT_EQ(turns().GetPlayerNickByTurn(1), "CLUB PRO 1");
    EXPECT_EQ(turns().GetPlayerNickByTurn(2), "CLUB PRO 2");
    EXPECT_EQ(turns().GetPlayerNickByTurn(3), "");
    EXPECT_EQ(turns().GetPlayerTurnByNick("CLUB PRO 2"), 2);
    EXPECT_EQ(turns().GetPlayerTurnByNick("Tester"), 0);
    EXPECT_EQ(turns().GetPlayerTurnByNick("Nobody"), -1);
    // The object is that of the bot or the player's rig, and null for a seat nobody holds.
    EXPECT_EQ(turns().GetPlayerObjectByTurn(1), &bots().GetBot(0).gameObject());
    EXPECT_EQ(turns().GetPlayerObjectByTurn(0), &rig().gameObject());
    EXPECT_EQ(turns().GetPlayerObjectByTurn(3), nullptr);
}

TEST_F(TurnOrderTest, OneBotIsNamedClubPro) {
    Prepare(2, 1);
    bots().SetupBots();
    ASSERT_EQ(bots().GetNumBots(), 1);
    // A single bot gets no number in its name.
    EXPECT_EQ(bots().GetBot(0).nick, "CLUB PRO");
    // The id field is not the list index: the bot at index 0 has id 1, and fetching by 1 throws.
    EXPECT_EQ(bots().GetBot(0).id, 1);
    EXPECT_THROW(bots().GetBot(1), std::out_of_range);
}

TEST_F(TurnOrderTest, BotSeatsOnline) {
    Prepare(4, 1, GameMode::Online);
    // Three humans take seats 0 to 2, which leaves seat 3 for the bot.
    GoOnline(3, 0, true);
    turns().Initialize();
    EXPECT_EQ(turns().GetBotIdByTurn(3), 0);
    // Only the sign is checked, so any negative number stands for no bot.
    EXPECT_LT(turns().GetBotIdByTurn(1), 0);
    EXPECT_EQ(turns().GetTurnByBotId(0), 3);
    turns().SetCurrentPlayerTurn(1);
    EXPECT_FALSE(turns().IsBotTurn());
    turns().SetCurrentPlayerTurn(3);
    EXPECT_TRUE(turns().IsBotTurn());
    EXPECT_EQ(turns().GetPlayerNickByTurn(2), "P2");
    EXPECT_EQ(turns().GetPlayerTurnByNick("P1"), 1);
}

TEST_F(TurnOrderTest, LocalControlOfflineOnlineAndOnTheMaster) {
    struct Case {
        const char* name;
        GameMode mode;
        bool master;
        int current;
        bool control;
    };
    // Offline this machine also controls the bots. Online a bot's turn is controlled only on the
    // master, and another human's turn is not controlled here even by the master.
    const std::vector<Case> cases{
        {"offline, own turn", GameMode::Competition, false, 0, true},
        {"offline, bot turn", GameMode::Competition, false, 3, true},
        {"online, own turn", GameMode::Online, false, 0, true},
        {"online, other player", GameMode::Online, true, 1, false},
        {"online, bot, master", GameMode::Online, true, 3, true},
        {"online, bot, not master", GameMode::Online, false, 3, false},
    };
    for (const Case& c : cases) {
        Prepare(4, 1, c.mode);
        if (c.mode == GameMode::Online) {
            GoOnline(3, 0, c.master);
        }
        turns().SetCurrentPlayerTurn(c.current);
        EXPECT_EQ(turns().HasLocalControl(), c.control) << c.name;
        // Any online turn but the local player's counts as an opponent's, bots included. On the
        // master a bot's turn is therefore both an opponent's turn and under local control.
        EXPECT_EQ(turns().IsOnlineOpponentTurn(), c.mode == GameMode::Online && c.current != 0)
            << c.name;
        // Ends the connection so that the next row starts from an offline state.
        online().SetConnectionState(false, false);
    }
}

TEST_F(TurnOrderTest, RoomPlayersTakeTurnsByActorNumber) {
    Prepare(3, 0, GameMode::Online);
    online().SetConnectionState(true, false);
    // Given out of order on purpose: sorted, the actors 3, 5 and 7 take turns 0, 1 and 2, so the
    // local player with 5 gets turn 1.
    online().SetRoom("Room_test", {RoomPlayer{7, "Seven", false}, RoomPlayer{3, "Three", false},
                                   RoomPlayer{5, "Five", true}});
    turns().UpdateTurnData(false);
    EXPECT_EQ(turns().GetLocalPlayerTurn(), 1);
    EXPECT_EQ(turns().GetTurnData().playerNicks[0], "Three");
    EXPECT_EQ(turns().GetTurnData().playerNicks[2], "Seven");
    // Looked up by actor number, not by seat; an actor who is not in the room gives -1.
    EXPECT_EQ(turns().GetPlayerTurn(7), 2);
    EXPECT_EQ(turns().GetPlayerTurn(8), -1);
    ASSERT_NE(turns().GetPlayerByTurn(0), nullptr);
    EXPECT_EQ(turns().GetPlayerByTurn(0)->actorNumber, 3);
    EXPECT_EQ(turns().GetPlayerByTurn(4), nullptr);
}

TEST_F(TurnOrderTest, ARoomLargerThanTheSeatsFillsOnlyTheSeats) {
    Prepare(4, 0, GameMode::Online);
    online().SetConnectionState(true, false);
    std::vector<RoomPlayer> room;
    for (int i = 0; i < 9; ++i) {
        // The local player is the ninth and has the highest actor number, so he falls outside the
        // four seats. The numbers already rise, so N3 has turn 3.
        room.push_back(RoomPlayer{i + 1, "N" + std::to_string(i), i == 8});
    }
    online().SetRoom("Room_big", room);
    turns().UpdateTurnData(false);
    EXPECT_TRUE(log().Contains("only 4 get a turn"));
    EXPECT_EQ(turns().GetPlayerByTurn(3)->nick, "N3");
    EXPECT_EQ(turns().GetLocalPlayerTurn(), 0) << "a local player past the seats gets none";
    EXPECT_EQ(turns().GetTurnData().playerNicks[4], "");
}

TEST_F(TurnOrderTest, RejoinPutsKnownNicksBackAndSkipsStrangers) {
    Prepare(2, 0, GameMode::Online);
    GoOnline(2, 0, false);
    // P1 comes back with actor number 40 instead of 11, so he can be matched only by his nick. His
    // seat must then point at the new number.
    online().SetRoom("Room_test", {RoomPlayer{40, "P1", false}, RoomPlayer{41, "Stranger", false},
                                   RoomPlayer{42, "Tester", true}});
    turns().OnRejoin();
    ASSERT_NE(turns().GetPlayerByTurn(1), nullptr);
    EXPECT_EQ(turns().GetPlayerByTurn(1)->actorNumber, 40);
    EXPECT_TRUE(log().Contains("Rejoined player Stranger has no turn"));
}

TEST_F(TurnOrderTest, InvokedTurnSetsTheFlightModelOfThePlayer) {
    Prepare(2, 1);
    bots().SetupBots();
    // The local choice differs from the bots' model, so the two turns below can be told apart.
    PhysicsManager::instance()->SetPhysicsVersion(1);
    turns().Initialize();

    turns().InvokeTurn();
    EXPECT_EQ(ball().GetPhysicsVersion(), 1) << "the local player's choice";

    turns().SetCurrentPlayerTurn(1);
    // The choice of 1 still stands, but the ball gets 0 for a bot's turn.
    turns().InvokeTurn();
    EXPECT_EQ(ball().GetPhysicsVersion(), 0) << "computer opponents play the arcade model";
    EXPECT_EQ(turns().IsLocalPlayerTurn(), false);
}

TEST_F(TurnOrderTest, ABotThatCannotPlayIsToldItsTurnIsBlocked) {
    Prepare(2, 1);
    bots().SetupBots();
    turns().Initialize();
    // Seat 1 is the bot, and it stays in the game with no shots left.
    UseAllShots(1);
    // Outside course play a blocked opponent stands and looks ahead.
    BotNoAvatar& bot = bots().GetBot(0);
    bot.botCap = &engine::SceneObject::Create("Cap", bot.transform()).AddComponent<BotCap>();
    // A shot is started first, so that the standing pose checked below comes from the blocked
    // turn.
    bot.botCap->OnStartShot();
    turns().SetCurrentPlayerTurn(1);
    const int before = nextTurns();
    turns().InvokeTurn();
    EXPECT_EQ(bot.botCap->state, BotCap::CapState::Stand);
    // As for a human who cannot play, the turn is invoked without a next-turn step.
    EXPECT_EQ(nextTurns(), before);
}

TEST_F(TurnOrderTest, TurnIndexAndOrderLookups) {
    Prepare(3);
    TurnData data;
    data.turnOrder = {2, 0, 1};
    data.isLoadedData = true;
    turns().SetTurnData(data);
    // Both lookups give a seat's position in the order: seat 0 is at position 1 and seat 2 at
    // position 0. They differ for a seat that is not listed, where one gives -1 and the other
    // gives the number back.
    EXPECT_EQ(turns().GetTurnIndex(0), 1);
    EXPECT_EQ(turns().GetTurnIndex(5), -1);
    EXPECT_EQ(turns().GetTurnOrder(2), 0);
    EXPECT_EQ(turns().GetTurnOrder(5), 5);
}

TEST_F(TurnOrderTest, MenuStartGivesAFreshRecord) {
    Prepare(2);
    turns().Initialize();
    // Initialize keeps a record with this flag, so setting it shows that Restart drops even a
    // restored one. The turn is moved to 1 first, so that the final 0 means something.
    turns().GetTurnData().isLoadedData = true;
    turns().NextTurn();
    turns().Restart();
    EXPECT_FALSE(turns().GetTurnData().isLoadedData);
    EXPECT_TRUE(turns().GetTurnData().turnOrder.empty());
    EXPECT_EQ(turns().GetCurrentTurn(), 0);
}

}  // namespace
