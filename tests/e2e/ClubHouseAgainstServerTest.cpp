/*
 * Runs two end-to-end scenarios in which two players share a club house: the fixture's own game
 * world and a RealtimePeer with its own scene, both on one RealtimeHub and one server. Set-up logs
 * the first player in and registers the second. Each test then connects both, acts on one side and
 * steps both worlds until the effect shows on the other. Whatever touches the peer's objects
 * during polling or clicks goes through peer->In, which also hands back the lambda's result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "account/PlayerManager.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "displays/GameConfigBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/ui/Button.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"
#include "scenes/ClubHouseScreens.h"
#include "shot/PlayerOffset.h"
#include "social/ClubHouseDB.h"
#include "social/ClubHouseManager.h"
#include "social/ClubHouseMenus.h"
#include "tests/e2e/ServerGameFixture.h"
#include "tests/support/RealtimeKit.h"

namespace e2e {
namespace {

using namespace Tarsel;

// Two players meet in a club house of the stand-in services: the game itself for the first,
// a second device with the same club-house builders for the other.
class ClubHouseAgainstServer : public ServerGameFixture {
protected:
    // Builds the second device by hand, pointing its Services at the same server root, auxiliary
    // root and proving text as the first. The user id and nick are set on its PlayerManager and
    // sent again in the registration request, so the two must stay equal.
    void SetUp() override {
        ServerGameFixture::SetUp();
        engine::RealtimeClient::Of(world()).UseHub(hub);
        online().createAvatar = false;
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
            Scenes::BuildClubSelection(canvas);
            peerHouse = &Scenes::BuildClubHouse(canvas, managers, match);
            // The answer arrives through a callback that sets the flag only on success; a failed
            // request leaves it false and the wait below runs out of frames.
            services.RequestString(
                {{"userid", "OC-BEA"}, {"nick", "Bea"}}, "playerAutoRegisterOrLogin",
                [this](const Response& r, const std::string&) { peerRegistered = r.IsOk(); });
        });
        // A fatal failure here keeps the test body from running, so the tests can rely on a
        // registered peer.
        ASSERT_TRUE(Both([&] { return peerRegistered; }));
    }
    void TearDown() override {
        // The peer goes first, while the hub and the base fixture's server still exist. peerHouse
        // points into the peer's scene and must not be used after this.
        peer.reset();
        ServerGameFixture::TearDown();
    }

    // Frames of both devices in turn until `done`.
    bool Both(const std::function<bool()>& done, int maxFrames = 4000) {
        // The condition is tested before any stepping, so one that already holds costs no frames,
        // and once more after the loop so that the last frame's effects count. It may run up to
        // maxFrames + 1 times and must tolerate repetition.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Step(1);
            peer->Step(1);
        }
        return done();
    }
    // The first player's manager, taken from the singleton, which must already exist; the peer's
    // is reached through peerHouse instead.
    ClubHouseManager& house() { return *ClubHouseManager::instance(); }

    // Declared before the peer, so it is destroyed after it even without TearDown.
    engine::RealtimeHub hub;
    std::unique_ptr<golftest::RealtimePeer> peer;
    // Not owned: the object belongs to the peer's scene.
    ClubHouseManager* peerHouse = nullptr;
    bool peerRegistered = false;
};

TEST_F(ClubHouseAgainstServer, TwoPlayersMeetAndOneJoinsTheMatchTheOtherOffers) {
    house().ConnectClubHouse("Club House English");
    peer->In([&] { peerHouse->ConnectClubHouse("Club House English"); });
    ASSERT_TRUE(Both([&] { return house().InClubHouseLobby() && peerHouse->InClubHouseLobby(); }));
    // The requested name comes back with underscores and a number, and the same result on both
    // sides shows that they landed in one lobby.
    EXPECT_EQ(house().CustomLobby().name, "Club_House_English_1");
    EXPECT_EQ(peerHouse->CustomLobby().name, "Club_House_English_1");
    // Each sees the other in the club house's players.
    auto shownPlayers = [](ClubHouseManager& m) {
        // Empty slots and inactive entries count as zero, so the expected 2 is the player's own
        // entry plus the other's.
        int shown = 0;
        for (const auto& entry : m.clubMenuV2->txtPlayerList) {
            shown += entry && entry->gameObject().activeSelf() ? 1 : 0;
        }
        return shown;
    };
    ASSERT_TRUE(Both([&] {
        return shownPlayers(house()) == 2 &&
               peer->In([&] { return shownPlayers(*peerHouse); }) == 2;
    }));

    // The first player offers a match; it reaches the other's match list.
    house().ConfigureMatch();
    ASSERT_TRUE(Both([&] { return house().updateClubHouse && online().IsInRoom(); }));
    // Read only after the wait, once the host is in the room; it is later compared with the offer
    // and used to count players.
    const std::string room = online().GetCurrentRoomName();
    ASSERT_FALSE(room.empty());
    ASSERT_TRUE(
        Both([&] { return peer->In([&] { return peerHouse->clubMenuV2->Rows().size(); }) == 1u; }));
    peer->In([&] {
        // The wait just saw exactly one row and no frame has run since, so front() is valid. The
        // click only starts the join; the waiting below lets it finish.
        MatchRow& row = *peerHouse->clubMenuV2->Rows().front();
        EXPECT_EQ(row.Offer().roomName, room);
        EXPECT_EQ(row.Offer().host, player().Userid);
        EXPECT_EQ(row.txtButtonJoin->text(), "JOIN");
        row.btnJoin->onClick.Invoke();
    });
    // Both are in the room, for the real-time service and for the club-house service.
    int inRoom = 0;
    // Allows one count request at a time, since the condition runs every frame. A failure stores
    // -2, which is not 2, so the next pass asks again; so does a count of 1. The callback captures
    // these locals by reference, and on success none is pending, because asking is cleared
    // together with storing 2.
    bool asking = false;
    ASSERT_TRUE(Both([&] {
        if (!asking && inRoom != 2) {
            asking = true;
            ClubHouseDB::CountPlayersInRoom(room, [&](const Response& r, int n) {
                inRoom = r.IsOk() ? n : -2;
                asking = false;
            });
        }
        return inRoom == 2;
    }));
    EXPECT_EQ(online().GetRoomPlayers().size(), 2u);
    EXPECT_TRUE(house().IsCreatingMatch());
    EXPECT_TRUE(peer->In([&] { return peerHouse->IsClubHouseMatch(); }));
}

// The players screen and the mode selection of the club house, as each player sees them.
TEST_F(ClubHouseAgainstServer, EachSeesTheOtherOnThePlayersScreenAndAMatchOfTheChosenMode) {
    house().ConnectClubHouse("Club House English");
    peer->In([&] { peerHouse->ConnectClubHouse("Club House English"); });
    ASSERT_TRUE(Both([&] { return house().InClubHouseLobby() && peerHouse->InClubHouseLobby(); }));

    // The other player's row on the first player's players screen: in this same club house, so
    // no "Go".
    house().clubMenuV2->Switch();
    ClubHousePlayersMenu& playersMenu = *house().clubMenuV2->playersMenu;
    ASSERT_TRUE(playersMenu.gameObject().activeInHierarchy());
    EXPECT_FALSE(playersMenu.btnClubHouse->activeSelf()) << "already in a club house";
    auto& table = *playersMenu.gameObject().GetComponentInChildren<OnlinePlayersTable>();
    // Looks the row up afresh on each poll instead of keeping a pointer across frames. A row for
    // her that still reads "1/8" yields nullptr, so the wait goes on until both players are
    // counted.
    auto beaRow = [&]() -> PlayerTableRow* {
        for (const auto& row : table.pageRows) {
            auto* playerRow = static_cast<PlayerTableRow*>(row.get());
            // Her row may show the club house's count before its poll has counted her in.
            if (playerRow != nullptr && playerRow->Player() == "OC-BEA" &&
                playerRow->rPlayerNum->text() == "2/8") {
                return playerRow;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(Both([&] { return beaRow() != nullptr; }));
    // No frame has run since the wait succeeded, so this second lookup finds the same row; the
    // reference is used only before the next stepping.
    PlayerTableRow& row = *beaRow();
    EXPECT_EQ(row.rNick->text(), "Bea");
    EXPECT_EQ(row.rStatus->text(), "Club House English 1");
    EXPECT_EQ(row.rPlayerNum->text(), "2/8");
    EXPECT_EQ(row.rConnection->text(), "Brindle");
    EXPECT_FALSE(row.bGo->gameObject().activeSelf()) << "her club house is this one";
    EXPECT_FALSE(row.bCallPlay->gameObject().activeSelf()) << "not a friend";
    EXPECT_TRUE(row.bInvite->gameObject().activeSelf());

    // The first player creates a match through the mode selection, choosing the driving range.
    house().clubMenuV2->btnCreate->GetComponent<engine::Button>()->onClick.Invoke();
    // The mode menu is looked up under the parent of the club menu, not inside it.
    engine::Transform* found = house().clubMenuV2->transform().parent()->Find("MenuModeSelection");
    ASSERT_NE(found, nullptr);
    auto& modes = *found->gameObject().GetComponent<ModeSelectionMenu>();
    ASSERT_TRUE(modes.gameObject().activeSelf());
    EXPECT_EQ(modes.gameModeId, static_cast<int>(ScoreType::Classic));
    // Two steps forward from Classic on the first option reach Distance, which the peer's match
    // row later shows as "Driving Range".
    auto& selector = static_cast<OptionSelector&>(*modes.options.front());
    selector.OnNextClicked();
    selector.OnNextClicked();
    found->Find("ButtonCreate")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    // The match info is read only once the room exists.
    ASSERT_TRUE(Both([&] { return house().updateClubHouse && online().IsInRoom(); }));
    EXPECT_EQ(house().GetCurrentMatchInfo().scoreType, ScoreType::Distance);
    ASSERT_TRUE(
        Both([&] { return peer->In([&] { return peerHouse->clubMenuV2->Rows().size(); }) == 1u; }));
    peer->In([&] {
        EXPECT_EQ(peerHouse->clubMenuV2->Rows().front()->txtGameMode->text(), "Driving Range");
    });
}

}  // namespace
}  // namespace e2e
