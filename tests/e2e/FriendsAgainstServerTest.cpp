#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/PlayerManager.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "displays/GameConfigBase.h"
#include "engine/core/SceneObject.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "platform/MenuMessage.h"
#include "scenes/ClubHouseScreens.h"
#include "shot/PlayerOffset.h"
#include "social/FriendsManager.h"
#include "social/PlayerNotifications.h"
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
            config.SetServiceRoot(server_->baseUrl());
            config.auxServicesRoot = server_->auxRoot();
            config.provingText = proving();
            services.Configure(config);
            engine::SceneObject& managers = peer->scene->CreateObject("Managers");
            auto& players = managers.AddComponent<PlayerManager>();
            players.GetPlayerData().Userid = "OC-BEA";
            players.GetPlayerData().Nick = "Bea";
            engine::SceneObject& onlineObject = peer->scene->CreateObject("Online");
            auto& online = onlineObject.AddComponent<OnlineManager>();
            online.connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
            online.createAvatar = false;
            auto& match = onlineObject.AddComponent<OnlineMatch>();
            match.onlineManager = &online;
            engine::SceneObject& canvas = peer->scene->CreateObject("Canvas");
            peerFriends = &Scenes::BuildSocialScreens(canvas, managers, match);
            services.RequestString({{"userid", "OC-BEA"}, {"nick", "Bea"}},
                                   "playerAutoRegisterOrLogin",
                                   [this, &players](const Response& r, const std::string&) {
                                       peerRegistered = r.IsOk();
                                       players.GetPlayerData().SetValid(peerRegistered);
                                   });
        });
        ASSERT_TRUE(Both([&] { return peerRegistered; }));
    }
    void TearDown() override {
        peer.reset();
        ServerGameFixture::TearDown();
    }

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
    NotificationData& PeerPrompt() { return *peerFriends->playerNotifications->notificationPrompt; }

    engine::RealtimeHub hub;
    std::unique_ptr<golftest::RealtimePeer> peer;
    FriendsManager* peerFriends = nullptr;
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
        EXPECT_EQ(PeerPrompt().txtMessage->text().rfind(player().Nick + " ", 0), 0u);
        PeerPrompt().btnPlay->GetComponent<engine::Button>()->onClick.Invoke();
    });
    ASSERT_TRUE(Both([&] {
        return peer->In([&] {
            return PeerPrompt().gameObject().activeSelf() &&
                   PeerPrompt().txtMessage->text() == player().Nick + " added to your friend list";
        });
    }));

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

}  // namespace
}  // namespace e2e
