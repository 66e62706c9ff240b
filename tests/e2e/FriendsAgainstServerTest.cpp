/*
 * Plays two players on two devices against one running server and checks that a friend request, an
 * invitation and a win get from one to the other. The first player is the game set up by the base
 * fixture; the second is a peer with her own scene, services and social screens, and work on her
 * side is run through peer->In. Answers arrive in callbacks during later frames, so the tests keep
 * them in locals or watch a prompt while Both steps the two devices in turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sqlite3.h>

#include "account/PlayerManager.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "displays/GameConfigBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "platform/MenuMessage.h"
#include "scenes/ClubHouseScreens.h"
#include "shot/PlayerOffset.h"
#include "social/FriendsDB.h"
#include "social/FriendsManager.h"
#include "social/PlayerNotifications.h"
#include "social/PlayersActivity.h"
#include "tests/e2e/ServerGameFixture.h"
#include "tests/support/RealtimeKit.h"

namespace e2e {
namespace {

using namespace Tarsel;

// The game itself for the first player, a second device with the same builders for the other.
class FriendsAgainstServer : public ServerGameFixture {
protected:
    void SetUp() override {
        ServerGameFixture::SetUp();
        Login();
        peer = std::make_unique<golftest::RealtimePeer>(hub, "Bea", "OC-BEA");
        peer->In([&] {
            engine::SceneObject& servicesObject = peer->scene->CreateObject("Services");
            auto& services = servicesObject.AddComponent<Services>();
            GameConfig config;
            // Her client uses the fixture's own server and proving text, so what one player stores
            // there the other can read.
            config.SetServiceRoot(server_->baseUrl());
            config.auxServicesRoot = server_->auxRoot();
            config.provingText = proving();
            services.Configure(config);
            engine::SceneObject& managers = peer->scene->CreateObject("Managers");
            auto& players = managers.AddComponent<PlayerManager>();
            // The same id is given to the peer above and registered below. The record is marked
            // valid only when the registration is answered with success.
            players.GetPlayerData().Userid = "OC-BEA";
            players.GetPlayerData().Nick = "Bea";
            engine::SceneObject& onlineObject = peer->scene->CreateObject("Online");
            auto& online = onlineObject.AddComponent<OnlineManager>();
            online.connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
            online.createAvatar = false;
            auto& match = onlineObject.AddComponent<OnlineMatch>();
            match.onlineManager = &online;
            engine::SceneObject& canvas = peer->scene->CreateObject("Canvas");
            peerCanvas = &canvas;
            peerFriends = &Scenes::BuildSocialScreens(canvas, managers, match);
            services.RequestString({{"userid", "OC-BEA"}, {"nick", "Bea"}},
                                   "playerAutoRegisterOrLogin",
                                   [this, &players](const Response& r, const std::string&) {
                                       // A refused registration leaves the flag false, so the wait
                                       // below uses up its frames and then fails.
                                       peerRegistered = r.IsOk();
                                       players.GetPlayerData().SetValid(peerRegistered);
                                   });
        });
        // The answer can only arrive while frames run. A fatal failure in SetUp makes GoogleTest
        // skip the test body, so no test goes on with an unregistered Bea.
        ASSERT_TRUE(Both([&] { return peerRegistered; }));
    }
    void TearDown() override {
        // The peer goes first, while everything the base fixture set up is still there.
        peer.reset();
        ServerGameFixture::TearDown();
    }

    // Steps both devices one frame at a time until `done` holds. The condition is tested before
    // each pair of steps and once more after the last, so an answer that arrives in frame 4000
    // still counts; with maxFrames 0 it is simply tested once.
    bool Both(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Step(1);
            peer->Step(1);
        }
        return done();
    }
    // Usage events of `action` the services keep for `userid`.
    int UsageEvents(const std::string& userid, const std::string& action) {
        // Reads the server's database file directly over a read-only connection. A result of -1
        // means that the file could not be opened or the query not run, which differs from 0, no
        // such event yet.
        sqlite3* db = nullptr;
        const auto file = server_->dataDir() / golfserver::GolfServer::kDatabaseFile;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, so it has to be closed on
            // this path too.
            sqlite3_close(db);
            return -1;
        }
        sqlite3_stmt* select = nullptr;
        int count = -1;
        if (sqlite3_prepare_v2(db,
                               "SELECT COUNT(*) FROM usage_events WHERE Userid = ? AND Action = ?",
                               -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, userid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(select, 2, action.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) {
                count = sqlite3_column_int(select, 0);
            }
        }
        // When preparing failed, `select` is still null and finalizing it does nothing. The
        // statement goes before the connection, which refuses to close while a statement is open.
        sqlite3_finalize(select);
        sqlite3_close(db);
        return count;
    }
    NotificationData& PeerPrompt() { return *peerFriends->playerNotifications->notificationPrompt; }

    // Declared before the peer that is built on it: members are destroyed in reverse order, so the
    // hub outlives the peer.
    engine::RealtimeHub hub;
    std::unique_ptr<golftest::RealtimePeer> peer;
    // Borrowed pointers into the peer's side, filled in SetUp and not to be used once TearDown has
    // reset the peer.
    FriendsManager* peerFriends = nullptr;
    engine::SceneObject* peerCanvas = nullptr;
    bool peerRegistered = false;
};

TEST_F(FriendsAgainstServer, TwoPlayersBecomeFriendsAndOnesInvitationReachesTheOther) {
    FriendsManager* friends = FriendsManager::instance();
    ASSERT_NE(friends, nullptr) << "the game's scene has no friends' manager";
    friends->SendFriendRequest("OC-BEA", "Bea");
    NotificationData& mine = *friends->playerNotifications->notificationPrompt;
    ASSERT_TRUE(Both([&] { return mine.gameObject().activeSelf(); }));
    EXPECT_EQ(mine.txtMessage->text(), "Friend request sent to Bea");
    mine.btnAccept->GetComponent<engine::Button>()->onClick.Invoke();

    // The request reaches the other device with its next poll; she accepts it.
    ASSERT_TRUE(
        Both([&] { return peer->In([&] { return PeerPrompt().gameObject().activeSelf(); }); }));
    peer->In([&] {
        EXPECT_EQ(PeerPrompt().txtTitle->text(), "FRIEND REQUEST");
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the sender's nick and leaves the rest of the wording open.
        EXPECT_EQ(PeerPrompt().txtMessage->text().rfind(player().Nick + " ", 0), 0u);
        PeerPrompt().btnPlay->GetComponent<engine::Button>()->onClick.Invoke();
    });
    // The same prompt shows both the request and the confirmation, so being active is not enough:
    // without the text comparison the wait could end on the old message.
    ASSERT_TRUE(Both([&] {
        return peer->In([&] {
            return PeerPrompt().gameObject().activeSelf() &&
                   PeerPrompt().txtMessage->text() == player().Nick + " added to your friend list";
        });
    }));

    // The optional separates "not answered yet" from an answer of false, so a negative answer ends
    // the wait and fails at the expectation instead of timing out.
    std::optional<bool> isFriend;
    friends->IsPlayerInFriendList("OC-BEA", [&](bool answer) { isFriend = answer; });
    ASSERT_TRUE(Both([&] { return isFriend.has_value(); }));
    EXPECT_TRUE(*isFriend);

    // Her club-house invitation opens the small prompt on the first player's device.
    const std::string me = player().Userid;
    peer->In([&] { peerFriends->SendClubHouseRequest(me, 0, "Club House English"); });
    NotificationSilentData& silent = *friends->playerNotifications->notificationPromptSilent;
    ASSERT_TRUE(Both([&] { return silent.gameObject().activeSelf(); }));
    EXPECT_EQ(silent.txtMessage->text().find("<color=#39E1FF>Bea</color> "), 0u)
        << silent.txtMessage->text();
}

TEST_F(FriendsAgainstServer, AFriendsWinAfterHisGameStartShowsInTheOthersActivityFeed) {
    const std::string me = player().Userid;
    // Friends already: the request and her confirmation go straight to the services.
    std::optional<bool> added;
    FriendsDB::AddFriend(me, "OC-BEA", [&](const Response& r, bool) { added = r.IsOk(); });
    ASSERT_TRUE(Both([&] { return added.has_value(); }));
    ASSERT_TRUE(*added);
    std::optional<bool> confirmed;
    // The call names only the other player, so it has to be made on Bea's side to be her
    // confirmation.
    peer->In([&] {
        FriendsDB::ConfirmFriend(me, [&](const Response& r, bool) { confirmed = r.IsOk(); });
    });
    ASSERT_TRUE(Both([&] { return confirmed.has_value(); }));
    ASSERT_TRUE(*confirmed);

    // He starts a game: the start reaches the services as a usage event of his.
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->numBots = 0;
    ASSERT_TRUE(StartGame(game));
    // Both -1 and 0 keep the wait going, so an event not written yet is simply looked for again. A
    // second start event would not pass for one.
    ASSERT_TRUE(Both([&] { return UsageEvents(me, "gameStart") == 1; }));

    // He wins it against her: the final screen counts the win between the two friends.
    std::optional<bool> counted;
    // The test reports the win itself; no round is played out. Here the reply's own flag must be
    // true as well as the response status.
    FriendsDB::UpdateFriendship(me, "OC-BEA",
                                [&](const Response& r, bool ok) { counted = r.IsOk() && ok; });
    ASSERT_TRUE(Both([&] { return counted.has_value(); }));
    ASSERT_TRUE(*counted);

    // Her activity table, opened from her home screen, shows the win.
    ActivityTable* table = nullptr;
    // A fatal assertion inside the lambda leaves only the lambda. `table` then stays null, and the
    // check after the call is what ends the test.
    peer->In([&] {
        engine::Transform* menu = peerCanvas->transform().Find("MenuActivity");
        ASSERT_NE(menu, nullptr) << "the social screens have no activity table";
        table = menu->gameObject().GetComponent<ActivityTable>();
        menu->gameObject().SetActive(true);
        table->LoadData("", 0);
    });
    ASSERT_NE(table, nullptr);
    const std::string expected = "<b>" + player().Nick + "</b> has beaten <b>Bea</b> in a round";
    // LoadData is answered later, so the table is empty at first and must be tested before row 0
    // is read. Only the beginning of the first field is compared.
    ASSERT_TRUE(Both([&] {
        return peer->In([&] {
            return !table->pageRows.empty() &&
                   table->pageRows[0]->fields[0]->text().rfind(expected, 0) == 0;
        });
    }));
}

}  // namespace
}  // namespace e2e
