/*
 * Plays out a lost connection and its recovery in a two-player online game. Both clients meet in
 * one in-process hub, and the web service's answers are scripted. SetUp brings them into the same
 * room and starts the game; LoseConnection then drops this device, which pauses the game and
 * raises the retry menu. From there the tests follow the ways out: resume on the other player's
 * snapshot, find oneself removed, go on alone, or wait for a missing opponent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/PlayerManager.h"
#include "displays/PlayPanel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/realtime/TransformSync.h"
#include "engine/ui/ImmediateGui.h"
#include "online/AvatarBalls.h"
#include "online/BallAvatar.h"
#include "online/ConnectionChecker.h"
#include "online/MenuRetryConnection.h"
#include "online/MenuWaitOpponents.h"
#include "online/OnlineManager.h"
#include "online/TestConnection.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "scenes/OnlinePlayerAssembly.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RealtimeKit.h"

namespace {

using namespace Tarsel;
using engine::NetValue;
using golftest::LoopbackReply;

constexpr const char* kIsKicked = "/services/playerIsKicked.php";
constexpr const char* kKicked = "/services/playerGetKickedPlayers.php";
constexpr const char* kKick = "/services/playerKick.php";
constexpr const char* kRoom = "Room_match";

// The message is pasted in as raw JSON, so callers pass false or an object as it stands; a text
// value would have to bring its own quotes.
std::string Reply(const std::string& msg) {
    return R"({"status":"ok","msg":)" + msg + "}";
}

// A two-player online driving-range game of the game's own scene (the fixture's managers,
// menus, the retry and waiting menus as the game builds them), in a room of the service that
// the other player, a bare client, opened and is master of. The room keeps a lost player's seat.
class DisconnectResume : public golftest::GameFixture {
protected:
    // The order matters: templates are registered before this device enters the room, because
    // entering already brings in the networked objects of the other player.
    void SetUp() override {
        GameFixture::SetUp();
        player().Nick = "Me";
        player().Userid = "me-id";
        // What the room creates by name, as the game registers it: each player's networked
        // body and his shared ball.
        engine::RealtimeClient& client = engine::RealtimeClient::Of(world());
        client.UseHub(hub);
        client.RegisterTemplate(online().playerTemplate, Scenes::BuildOnlinePlayerTemplate(
                                                             scene(), online().playerTemplate));
        engine::SceneObject& shared = scene().CreateTemplate(avatarBalls().sharedBallTemplate);
        shared.AddComponent<engine::NetworkView>();
        shared.AddComponent<engine::TransformSync>();
        shared.AddComponent<BallAvatar>();
        client.RegisterTemplate(avatarBalls().sharedBallTemplate, shared);
        ASSERT_TRUE(other.ConnectNow());
        engine::RealtimeRoomOptions keep;
        // A dropped player's seat is kept for 60 seconds, which is what lets a retry find the same
        // seat again.
        keep.playerTtlMs = 60000;
        keep.publishUserId = true;
        ASSERT_TRUE(other.Enter(kRoom, true, keep));
        // The other device's shared ball reaches this one as the room's object; his own copy is
        // a bare stand-in.
        engine::SceneObject& standIn = scene().CreateTemplate("OtherBall");
        standIn.AddComponent<engine::NetworkView>();
        other.client.RegisterTemplate(avatarBalls().sharedBallTemplate, standIn);
        // Created before this device joins, so the ball is already in the room when it arrives.
        ASSERT_NE(other.client.Instantiate(avatarBalls().sharedBallTemplate, engine::Vector3(),
                                           engine::Quaternion::identity(), 0),
                  nullptr);
        bool joined = false;
        online().TryJoinClubHouseRoom(
            RoomProperties{2, kRoom}, kRoom, true, [&] { joined = true; }, nullptr, nullptr);
        ASSERT_TRUE(Until([&] { return joined; }));

        game = MakeGame(ScoreType::Distance, GameMode::Online);
        // The player count is set before the game is handed to the logic, and the manager's modes
        // before the score logic and the turns are set up.
        game->numPlayers = 2;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Distance);
        gm().gameLogic->Initialize(game);
        gm().mainMenu = false;
        gm().gameMode = GameMode::Online;
        gm().scoreType = ScoreType::Distance;
        gm().GetScoreLogic()->Initialize();
        turns().UpdateTurnData(true);
        menus().Open(playPanel());
        // Borrowed pointers: the online manager and the checker keep ownership.
        checker = online().connectionChecker.get();
        retry = checker->menuRetryConnection.get();
        ASSERT_NE(retry, nullptr);
        // The default answers: not removed, nobody removed, removal accepted. A test that needs
        // another answer scripts the same path again.
        server().Script(kIsKicked, LoopbackReply::Json(Reply("false")));
        server().Script(kKicked, LoopbackReply::Json(Reply(R"({"rows":[],"numPlayers":0})")));
        server().Script(kKick, LoopbackReply::Json(Reply("true")));
    }
    // Frames of this device, the other player's client serviced beside it.
    bool Until(const std::function<bool()>& done, int frames = 400) {
        return RunUntil(
            [&] {
                other.Service();
                return done();
            },
            frames);
    }
    // Cuts this device off by its user id, as a server timeout would, and returns once the retry
    // menu is on top. The tests rely on that menu being ready to click.
    void LoseConnection() {
        ASSERT_TRUE(hub.Drop("me-id", engine::DisconnectCause::ServerTimeout));
        ASSERT_TRUE(Until([&] { return menus().IsOnTop(*retry); }));
    }
    // Finds the menu at any depth by its address, so it also catches one left buried under
    // another, which IsOnTop would miss.
    bool InHistory(const MenuBase& menu) {
        for (const auto& m : menus().history()) {
            if (m.get() == &menu) {
                return true;
            }
        }
        return false;
    }
    // The other player's snapshot, as the master sends it when nobody is missing.
    void OtherSendsResume() {
        // This device's own snapshot serves as the base, since both play the same game. Only the
        // first two entries are personal, the seat and its score, and they are replaced by those
        // of the other player before his client sends the event.
        NetValue::Array status = checker->SerializeGameStatus();
        const int seat = turns().GetPlayerTurnByNick("Other");
        status[0] = NetValue(static_cast<std::int32_t>(seat));
        status[1] = NetValue(gm().GetScoreLogic()->SerializeScore(seat));
        other.client.RaiseEvent(ConnectionChecker::eventResumeGame, NetValue(status));
    }

    // Declared before the other client, which is built on it: members are constructed in this
    // order and destroyed in reverse.
    engine::RealtimeHub hub;
    golftest::RealtimeObserver other{hub, "Other", "other-id"};
    std::shared_ptr<GameInfo> game;
    ConnectionChecker* checker = nullptr;
    MenuRetryConnection* retry = nullptr;
};

TEST_F(DisconnectResume, ALostConnectionPausesTheGameAndRetryingTakesTheSeatBackAndResumes) {
    // Noted before the drop, to compare with the seat held after rejoining.
    const int ownSeat = turns().GetLocalPlayerTurn();
    LoseConnection();
    EXPECT_TRUE(log().Contains("Connection checker onDisconnected: ServerTimeout"));
    EXPECT_TRUE(gm().paused);
    EXPECT_TRUE(retry->btnRetry->IsInteractable());
    EXPECT_TRUE(retry->txtCheckConnection->activeSelf());
    EXPECT_FALSE(retry->txtRetrying->activeSelf());
    // Stays false through the reconnection and turns true only once the snapshot has been taken
    // in.
    EXPECT_FALSE(checker->IsGameStateValid());

    retry->btnRetry->Click();
    EXPECT_FALSE(retry->btnRetry->IsInteractable()) << "retrying";
    EXPECT_TRUE(retry->txtRetrying->activeSelf());
    // Back in the kept seat and not removed: the retry menu goes, the game still waits.
    ASSERT_TRUE(Until([&] { return !menus().IsOnTop(*retry); }));
    EXPECT_TRUE(engine::RealtimeClient::Of(world()).InRoom());
    EXPECT_EQ(turns().GetLocalPlayerTurn(), ownSeat);
    EXPECT_FALSE(server().RequestsTo(kIsKicked).empty());
    // The service is asked by nickname, "Me", not by the user id "me-id" that the hub uses.
    EXPECT_EQ(server().RequestsTo(kIsKicked).back().Field("id").value_or(""), "Me");
    // Being back in the room is not enough: the game may have moved on, so it waits for the
    // snapshot.
    EXPECT_TRUE(gm().paused);

    // Emptied first, so that a status event found below must have been sent after this point.
    other.events.clear();
    OtherSendsResume();
    ASSERT_TRUE(Until([&] { return !gm().paused; }));
    EXPECT_TRUE(checker->IsGameStateValid());
    EXPECT_FALSE(InHistory(*retry));
    EXPECT_TRUE(menus().IsOnTop(playPanel()));
    EXPECT_EQ(gm().gameMode, GameMode::Online);
    // The master's request is answered with the own snapshot.
    ASSERT_TRUE(Until([&] {
        for (const auto& e : other.events) {
            if (e.code == ConnectionChecker::eventGameStatus) {
                return true;
            }
        }
        return false;
    }));
}

TEST_F(DisconnectResume, APlayerRemovedWhileAwaySeesTheRemovedScreen) {
    // Scripted before the retry, which is when the question is asked.
    server().Script(kIsKicked, LoopbackReply::Json(Reply("true")));
    LoseConnection();
    retry->btnRetry->Click();
    ASSERT_TRUE(Until([&] { return menus().IsOnTop(*retry->menuKicked); }));
    EXPECT_TRUE(gm().paused) << "his online game ends here";
}

TEST_F(DisconnectResume, GoingOnAloneAsksFirstAndTurnsTheGameIntoAnIndividualOne) {
    // Looked up while he is still in the game, as the seat is needed after he has left it.
    const int otherSeat = turns().GetPlayerTurnByNick("Other");
    LoseConnection();
    retry->btnFinish->Click();
    MenuMessage& confirm = *retry->confirmPlayOffline;
    ASSERT_TRUE(menus().IsOnTop(confirm));
    // Cancel comes back to the retry menu.
    confirm.OnCancelClicked();
    EXPECT_TRUE(menus().IsOnTop(*retry));
    // The cancelled question must be able to open a second time.
    retry->btnFinish->Click();
    confirm.OnOKClicked();
    Until([] { return false; }, 5);
    EXPECT_FALSE(gm().paused);
    EXPECT_EQ(gm().gameMode, GameMode::Individual);
    // The mode is held both by the manager and by the game's own data, and the two must change
    // together.
    EXPECT_EQ(gm().GetGameInfo()->gameMode, GameMode::Individual);
    EXPECT_FALSE(gm().IsInGame(otherSeat));
    EXPECT_TRUE(menus().IsOnTop(playPanel()));
    EXPECT_FALSE(InHistory(*retry));
    // Not connected: nothing is sent for him.
    EXPECT_TRUE(server().RequestsTo(kKick).empty());
}

TEST_F(DisconnectResume, BackWithTheOtherGoneTheGameWaitsAndGoesOnAloneOnceHeIsRemoved) {
    const int otherSeat = turns().GetPlayerTurnByNick("Other");
    LoseConnection();
    // The opponent leaves while this device is away, so it gets no notice and has to discover the
    // empty seat on its return.
    other.client.Disconnect();
    Until([] { return false; }, 4);
    retry->btnRetry->Click();
    MenuWaitOpponents& waiting = *checker->menuWaitOpponents;
    ASSERT_TRUE(Until([&] { return menus().IsOnTop(waiting); }));
    Until([] { return false; }, 2);
    // The rows are indexed by seat, so this is the missing player's line.
    EXPECT_TRUE(waiting.rows[static_cast<std::size_t>(otherSeat)]->activeSelf());
    // Another device removed him: the poll drops his seat and the game goes on alone.
    server().Script(kKicked, LoopbackReply::Json(Reply(R"({"rows":["Other"],"numPlayers":1})")));
    // The scripted answer names the opponent and leaves one player, which is what turns the game
    // into an individual one.
    ASSERT_TRUE(Until([&] { return gm().gameMode == GameMode::Individual; }));
    EXPECT_FALSE(gm().IsInGame(otherSeat));
    EXPECT_FALSE(gm().paused);
    EXPECT_FALSE(InHistory(waiting));
    // Still connected: his own going-on-alone is recorded and told to the room.
    ASSERT_TRUE(Until([&] { return !server().RequestsTo(kKick).empty(); }));
    // The last request carries this player's own nickname, not that of the opponent who was
    // removed.
    EXPECT_EQ(server().RequestsTo(kKick).back().Field("id").value_or(""), "Me");
}

TEST_F(DisconnectResume, TheDeveloperButtonsOpenTheResilienceMenusWithoutLosingTheRoom) {
    Create("TestConnection").AddComponent<TestConnection>();
    Step(1);
    // Holds what the frame just stepped has drawn, so the component must have run once before
    // this.
    const auto drawn = engine::ImmediateGui::Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].caption, "Disconnect");
    EXPECT_EQ(drawn[1].caption, "Disconnect others");
    // Presses are addressed by caption and take effect in the frames that follow, hence the short
    // wait after each.
    engine::ImmediateGui::Press("Disconnect");
    Until([] { return false; }, 2);
    EXPECT_TRUE(menus().IsOnTop(*retry));
    EXPECT_TRUE(gm().paused);
    engine::ImmediateGui::Press("Disconnect others");
    Until([] { return false; }, 2);
    EXPECT_TRUE(menus().IsOnTop(*checker->menuWaitOpponents));
    // Unlike LoseConnection, the buttons bring up the menus with no real drop, so the client is
    // still in the room after both.
    EXPECT_TRUE(engine::RealtimeClient::Of(world()).InRoom());
}

}  // namespace
