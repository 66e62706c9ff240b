/*
 * Drives one OnlineManager through connecting, joining, rejoining, leaving and losing rooms, with
 * a RealtimeHub owned by the test as the room service. The fixture wires the manager to the golf
 * manager, the turn manager and a connection checker, and points its client at the hub; other
 * members are bare RealtimeObserver clients on the same hub. Answers from the service arrive in
 * later frames, so a test issues a call, advances the world with Step and then reads callback
 * counters, the client, the hub or the captured log. The tests connect with ConnectNow before they
 * ask for a room.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "engine/core/Prefs.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/voice/VoiceClient.h"
#include "online/AvatarBalls.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/VoiceChatManager.h"
#include "online/VoiceChatRealtime.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/OnlinePlayerAssembly.h"
#include "shot/PlayerOffset.h"
#include "social/FriendsManager.h"
#include "social/PlayerNotifications.h"
#include "tests/support/RealtimeKit.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::DisconnectCause;
namespace Code = engine::RealtimeCode;

// One device's online manager against a room service that other (bare) clients share.
class OnlineManagerTest : public testing_support::WorldTest {
protected:
    OnlineManagerTest() {
        engine::SceneObject& managers = Create("Managers");
        gm = &managers.AddComponent<GolfManager>();
        turns = &managers.AddComponent<TurnManager>();
        gm->turnManager = turns;
        auto& players = managers.AddComponent<PlayerManager>();
        // Nick and user id must be in place before Connect, which hands both to the client. The id
        // also names this device on the hub: hub.Drop("me-id", ...) cuts exactly this connection.
        players.GetPlayerData().Nick = "Me";
        players.GetPlayerData().Userid = "me-id";
        engine::SceneObject& onlineObject = Create("Online");
        online = &onlineObject.AddComponent<OnlineManager>();
        online->connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
        // A join then needs no networked player template, which this world does not register. The
        // unfinished-game test turns the flag back on.
        online->createAvatar = false;
        turns->onlineManager = online;
        gm->onlineManager = online;
        client().UseHub(hub);
    }
    engine::RealtimeClient& client() { return engine::RealtimeClient::Of(world()); }
    // The callback has to come within two frames. A failed ASSERT here returns from this helper
    // alone, so the calling test runs on and its own assertions meet the unconnected client.
    void ConnectNow() {
        bool connected = false;
        ASSERT_TRUE(online->Connect([&] { connected = true; }));
        Step(2);
        ASSERT_TRUE(connected);
    }

    engine::RealtimeHub hub;
    GolfManager* gm = nullptr;
    TurnManager* turns = nullptr;
    OnlineManager* online = nullptr;
};

// The second Connect runs its callback inside the call: calls is already 1 before a frame passes.
// The later Step shows that it is not answered a second time.
TEST_F(OnlineManagerTest, ConnectingWhileConnectedAnswersAtOnce) {
    EXPECT_EQ(online->GetNumPlayers(), 1) << "outside a room";
    ConnectNow();
    EXPECT_EQ(client().nickName, "Me");
    EXPECT_EQ(client().authUserId, "me-id");
    int calls = 0;
    EXPECT_TRUE(online->Connect([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log().Contains("Already connected"));
    Step(2);
    EXPECT_EQ(calls, 1);
}

// A refused join has three outcomes. A caller with a failure callback is told and no room is made;
// without one, a missing room is created under the asked name and joined; a full room leaves the
// device outside, with neither callback run.
TEST_F(OnlineManagerTest, AJoinThatIsRefusedFollowsItsCode) {
    struct Case {
        const char* what;
        bool withFailureCallback;
        int code;  // what the service answers
        bool endsInRoom;
        bool roomCreated;
    };
    for (const Case c : {Case{"failure callback", true, Code::kRoomDoesNotExist, false, false},
                         Case{"missing room", false, Code::kRoomDoesNotExist, true, true},
                         Case{"full room", false, Code::kRoomFull, false, false}}) {
        // A hub per case keeps the rooms apart: the second case leaves a Club1 behind that would
        // change the answer the third one is meant to get.
        engine::RealtimeHub fresh;
        client().UseHub(fresh);
        if (client().IsConnected()) {
            client().Disconnect();
            Step(2);
        }
        ConnectNow();
        golftest::RealtimeObserver host(fresh, "Host", "host-id");
        // The hub is not told which code to answer; its state decides. Left empty, it has no Club1
        // to join. For the full room the host takes the single seat of a one-player Club1 first.
        if (c.code == Code::kRoomFull) {
            ASSERT_TRUE(host.ConnectNow());
            engine::RealtimeRoomOptions one;
            one.maxPlayers = 1;
            ASSERT_TRUE(host.Enter("Club1", true, one));
        }
        int failed = 0, joined = 0;
        // An empty Callback stands for a caller without failure handling, which is what lets the
        // manager go on to create the missing room.
        online->JoinClubHouseRoom(
            RoomProperties{4, "Club1"}, "Club1", [&] { ++joined; }, nullptr,
            c.withFailureCallback ? [&] { ++failed; } : OnlineManager::Callback());
        Step(4);
        EXPECT_EQ(failed, c.withFailureCallback ? 1 : 0) << c.what;
        EXPECT_EQ(client().InRoom(), c.endsInRoom) << c.what;
        EXPECT_EQ(joined, c.endsInRoom ? 1 : 0) << c.what;
        // In the full-room case the room exists because the host made it, although roomCreated is
        // false.
        EXPECT_EQ(fresh.HasRoom("Club1"), c.roomCreated || c.code == Code::kRoomFull) << c.what;
        // The client has to leave this hub before the hub goes out of scope at the end of the
        // pass.
        client().Disconnect();
        Step(2);
    }
    // The last per-case hub is gone by now, so the client goes back to the one the fixture owns.
    client().UseHub(hub);
}

// Two devices find the room missing at once and both create it: the one that loses the race
// joins the room the other made (it stayed outside every room).
TEST_F(OnlineManagerTest, ADeviceThatLosesTheRaceToCreateTheRoomJoinsIt) {
    ConnectNow();
    golftest::RealtimeObserver other(hub, "Other", "other-id");
    ASSERT_TRUE(other.ConnectNow());
    int joined = 0;
    // No frame passes between this request and the other device's creation, so the join is asked
    // while Club5 does not exist yet.
    online->JoinClubHouseRoom(
        RoomProperties{2, "Club5"}, "Club5", [&] { ++joined; }, nullptr, nullptr);
    // The other device creates it while this one's refusal is on its way.
    ASSERT_TRUE(other.Enter("Club5", true));
    // Three exchanges have to fit into these frames: the refused join, the creation refused with
    // 32003, and the second join that succeeds.
    Step(6);
    EXPECT_TRUE(log().Contains("[32003]")) << "both created the room";
    ASSERT_TRUE(client().InRoom());
    EXPECT_EQ(client().CurrentRoom()->name, "Club5");
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(online->GetNumPlayers(), 2);
}

// A dropped member keeps its seat for playerTtlMs, here a minute, and the hub's clock is not moved
// on. The plain join is therefore refused with 32749 and the manager has to follow it with a
// rejoin.
TEST_F(OnlineManagerTest, AStillInactiveMemberRejoinsUnderTheSameName) {
    golftest::RealtimeObserver host(hub, "Host", "host-id");
    ASSERT_TRUE(host.ConnectNow());
    engine::RealtimeRoomOptions keep;
    keep.playerTtlMs = 60000;
    keep.publishUserId = true;
    ASSERT_TRUE(host.Enter("Club2", true, keep));
    ConnectNow();
    online->JoinClubHouseRoom(RoomProperties{4, "Club2"}, "Club2", nullptr, nullptr, nullptr);
    Step(2);
    ASSERT_TRUE(client().InRoom());
    // Remembered to tell a rejoin from a fresh join: the kept seat comes back with the same actor
    // number.
    const int actor = client().LocalActorNumber();
    ASSERT_TRUE(hub.Drop("me-id", DisconnectCause::ServerTimeout));
    Step(2);
    ASSERT_FALSE(client().IsConnected());
    ConnectNow();
    online->JoinClubHouseRoom(RoomProperties{4, "Club2"}, "Club2", nullptr, nullptr, nullptr);
    Step(4);
    EXPECT_TRUE(log().Contains("[32749]"));
    ASSERT_TRUE(client().InRoom());
    EXPECT_EQ(client().LocalActorNumber(), actor);
}

// Voice has a hub of its own, separate from the game's. The preference is still off at the first
// join and is switched on between the drop and the return, so the voice room reached at the end
// can come from the rejoin alone.
TEST_F(OnlineManagerTest, RejoiningTheKeptSeatInAGameTakesVoiceBackToTheRoom) {
    golftest::RealtimeObserver host(hub, "Host", "host-id");
    ASSERT_TRUE(host.ConnectNow());
    engine::RealtimeRoomOptions keep;
    keep.playerTtlMs = 60000;
    ASSERT_TRUE(host.Enter("Club2", true, keep));
    engine::RealtimeHub voices;
    VoiceChatManager& voice = Scenes::AddVoiceChat(online->gameObject());
    engine::VoiceClient::Of(world()).UseHub(voices);
    // The cast is unchecked and relies on AddVoiceChat having built a VoiceChatRealtime.
    auto* backend = static_cast<VoiceChatRealtime*>(voice.voiceChat.get());
    ConnectNow();
    online->JoinClubHouseRoom(RoomProperties{4, "Club2"}, "Club2", nullptr, nullptr, nullptr);
    Step(2);
    ASSERT_TRUE(client().InRoom());
    // Out of the menu and in Online mode is what makes the coming drop a loss in the middle of a
    // game.
    gm->mainMenu = false;
    gm->gameMode = GameMode::Online;
    ASSERT_TRUE(hub.Drop("me-id", DisconnectCause::ServerTimeout));
    Step(2);
    // Voice is switched on while away; only the rejoin brings it into the room.
    world().prefs().SetInt(VoiceChatManager::kEnabledKey, 1);
    ConnectNow();
    online->JoinClubHouseRoom(RoomProperties{4, "Club2"}, "Club2", nullptr, nullptr, nullptr);
    Step(4);
    ASSERT_TRUE(client().InRoom());
    // Voice connects through its own service and may need longer than the game room, so up to 40
    // more frames are allowed; the loop ends as soon as the room matches.
    for (int i = 0; i < 40 && backend->CurrentRoom() != "Club2"; ++i) {
        Step(1);
    }
    EXPECT_EQ(backend->CurrentRoom(), "Club2");
}

TEST_F(OnlineManagerTest, ARejoinDuringAnUnfinishedGameOnlyRunsTheContinuation) {
    ConnectNow();
    // Set before the room is entered, so the manager takes the join for a return to a running
    // game. With createAvatar on, a missing player is then due to that state and not to the flag.
    gm->mainMenu = false;
    gm->gameMode = GameMode::Online;
    online->createAvatar = true;
    int joined = 0;
    online->CreateFriendsRoom(RoomProperties{2, "INV"}, {"Me", "You"}, "INV", false,
                              [&] { ++joined; });
    Step(4);
    ASSERT_TRUE(client().InRoom());
    EXPECT_EQ(client().CurrentRoom()->name, "INV-Room");
    EXPECT_EQ(joined, 1);
    EXPECT_FALSE(online->player) << "no second networked player";
    EXPECT_TRUE(online->playerInfo.empty()) << "no handicaps asked";
    // No player template is registered here, so an attempt to create the player would show up as
    // this message.
    EXPECT_FALSE(log().Contains("no networked template"));
}

TEST_F(OnlineManagerTest, JoiningPutsThePlayerOnTheSpawnSpotOfHisSeat) {
    auto& offset = Create("PlayerOffset").AddComponent<PlayerOffset>();
    engine::SceneObject& rig = Create("Rig");
    offset.player = &rig.transform();
    for (int seat = 0; seat < 2; ++seat) {
        engine::SceneObject& spot = Create("Spot" + std::to_string(seat));
        // The spots differ in x: seat 0 stands at 0 and seat 1 at 1 * 4 = 4, so the rig's position
        // tells which seat was used.
        spot.transform().SetPosition(engine::Vector3(static_cast<float>(seat) * 4.0f, 0.0f, -3.0f));
        offset.onlinePlayers.emplace_back(&spot.transform());
    }
    online->playerOffset = &offset;
    golftest::RealtimeObserver host(hub, "Host", "host-id");
    ASSERT_TRUE(host.ConnectNow());
    // The host creates the room and takes seat 0, which leaves seat 1 to the device under test.
    ASSERT_TRUE(host.Enter("Spawn", true));
    ConnectNow();
    online->JoinClubHouseRoom(RoomProperties{2, "Spawn"}, "Spawn", nullptr, nullptr, nullptr);
    Step(2);
    ASSERT_TRUE(client().InRoom());
    EXPECT_EQ(turns->GetLocalPlayerTurn(), 1);
    EXPECT_EQ(rig.transform().position(), engine::Vector3(4.0f, 0.0f, -3.0f));
}

TEST_F(OnlineManagerTest, RoomsGetTheirOptionsByKind) {
    ConnectNow();
    golftest::RealtimeObserver other(hub, "Other", "other-id");
    ASSERT_TRUE(other.ConnectNow());
    // CreateAndJoinRoom takes just the name; the player count and the kind of room come from these
    // two members, so they are set first.
    online->roomProperties = RoomProperties{4, "Club3"};
    online->clubHouseMatch = true;
    online->CreateAndJoinRoom("Club3");
    Step(2);
    // The other client enters to read the options as a fellow member receives them. The reference
    // below points into its current room and is used before it leaves.
    ASSERT_TRUE(other.Enter("Club3"));
    const auto& props = other.client.CurrentRoom()->customProperties;
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0].first, "numPlayers");
    EXPECT_EQ(props[0].second, engine::NetValue(std::int32_t{4}));
    EXPECT_EQ(props[1].first, "roomName");
    EXPECT_EQ(other.client.CurrentRoom()->maxPlayers, 4);
    EXPECT_FALSE(log().Contains("Room hasn't any EmptyRoomTTL"));
    online->LeaveRoom(nullptr);
    other.client.LeaveRoom();
    Step(2);
    other.Service();
    EXPECT_TRUE(hub.HasRoom("Club3")) << "an empty club-house room waits a minute";
    // The hub's clock is moved by hand, in milliseconds, and the expiry takes effect in Service.
    // The room outlives both members until the full 60000 have passed.
    hub.AdvanceClock(60000);
    hub.Service();
    EXPECT_FALSE(hub.HasRoom("Club3"));

    online->clubHouseMatch = false;
    // With Club3 expired the hub holds no room to find, so the random join fails and the manager
    // creates one. Outside a club-house match that room gets no waiting time, which the log line
    // reports.
    online->JoinRandomRoom(RoomProperties{2, "nothing"}, nullptr);
    Step(4);
    EXPECT_TRUE(log().Contains("Room hasn't any EmptyRoomTTL"));
    ASSERT_TRUE(client().InRoom()) << "a failed random join creates a room";
    EXPECT_EQ(client().CurrentRoom()->name.rfind("me-id", 0), 0u) << "named from the user id";
}

// The rows vary one cause against where the device is. A timeout in the club-house lobby is logged
// as an error; a timeout elsewhere in the menu and a cut by the server's logic are not. In an
// unfinished game neither continuation runs, since the device is expected to come back.
TEST_F(OnlineManagerTest, ADisconnectionIsAnErrorOnlyWhenItTimesOutInTheClubHouseLobby) {
    struct Case {
        DisconnectCause cause;
        bool mainMenu;
        bool inClubHouseLobby;
        bool unfinishedGame;
        bool error;
        bool continuation;
    };
    for (const Case c :
         {Case{DisconnectCause::ServerTimeout, true, true, false, true, true},
          Case{DisconnectCause::ClientTimeout, true, false, false, false, true},
          Case{DisconnectCause::ServerTimeout, false, false, true, false, false},
          Case{DisconnectCause::DisconnectByServerLogic, true, true, false, false, true}}) {
        log().Clear();
        gm->mainMenu = c.mainMenu;
        gm->gameMode = c.unfinishedGame ? GameMode::Online : GameMode::Practice;
        // The previous pass ended with a dropped connection, so each pass connects anew.
        ConnectNow();
        if (c.inClubHouseLobby) {
            online->JoinClubHouseLobby(online->clubHouseLobby, nullptr);
            Step(2);
        }
        int disconnected = 0, network = 0;
        // Two continuations are counted apart: the manager's standing event and the callback given
        // to this one Disconnect. The table expects them to run together or not at all.
        online->onNetworkDisconnected = [&] { ++network; };
        online->Disconnect([&] { ++disconnected; });
        // The request is overtaken by the service cutting the link.
        hub.Drop("me-id", c.cause);
        Step(2);
        // The manager's own line (the connection checker logs a loss in a game as well).
        EXPECT_EQ(log().ContainsExactly(std::string("Disconnected: ") +
                                        engine::DisconnectCauseName(c.cause)),
                  c.error)
            << static_cast<int>(c.cause);
        EXPECT_EQ(disconnected, c.continuation ? 1 : 0) << static_cast<int>(c.cause);
        EXPECT_EQ(network, c.continuation ? 1 : 0) << static_cast<int>(c.cause);
    }
}

TEST_F(OnlineManagerTest, NicksAndUserIdsAreLookedUpBothWays) {
    // Ann and Cid share u1: a lookup by user id answers with the first entry in the list, so u1
    // gives Ann. A key that is not in the list logs an error.
    online->playerIds = {{"Ann", "u1"}, {"Bob", "u2"}, {"Cid", "u1"}};
    struct Case {
        std::string key;
        bool byNick;
        std::string expected;
        bool error;
    };
    for (const Case& c : {Case{"Bob", true, "u2", false}, Case{"Zed", true, "", true},
                          Case{"u1", false, "Ann", false}, Case{"u9", false, "", true}}) {
        log().Clear();
        const std::string found =
            c.byNick ? online->GetUserIdByNick(c.key) : online->GetNickByUserId(c.key);
        EXPECT_EQ(found, c.expected) << c.key;
        EXPECT_EQ(!log().errors().empty(), c.error) << c.key;
    }
}

}  // namespace

namespace {

// The friends' state comes from the room service: who of them is online and in which room.
TEST_F(OnlineManagerTest, FetchedFriendsReachTheFriendsManagerAndGoWithTheConnection) {
    auto& friends = Create("Friends").AddComponent<FriendsManager>();
    int updates = 0;
    friends.onNetworkFriendList = [&] { ++updates; };
    golftest::RealtimeObserver bea(hub, "Bea", "bea-id");
    ASSERT_TRUE(bea.ConnectNow());
    ASSERT_TRUE(bea.Enter("Bea-Room", true));
    ConnectNow();

    // An empty id list sends no request, so the update callback must not run.
    friends.FetchFriends({});
    Step(3);
    EXPECT_EQ(updates, 0) << "no ids, no question";
    friends.FetchFriends({"bea-id", "nobody-id"});
    Step(3);
    // Step advances the fixture's world; Bea's separate client is serviced by hand.
    bea.Service();
    Step(3);
    ASSERT_EQ(updates, 1);
    // The answer keeps one entry per asked id, in the order asked. An id the service does not know
    // still gets its entry, with inLobby false.
    ASSERT_EQ(friends.friendNetworkInfoList.size(), 2u);
    const auto& first = friends.friendNetworkInfoList[0];
    EXPECT_EQ(first.networkId, "bea-id");
    EXPECT_TRUE(first.inLobby);
    EXPECT_TRUE(first.inRoom);
    EXPECT_EQ(first.roomName, "Bea-Room");
    EXPECT_FALSE(friends.friendNetworkInfoList[1].inLobby);

    // The states are valid only while connected, so losing the connection empties the list.
    client().Disconnect();
    Step(3);
    EXPECT_TRUE(friends.friendNetworkInfoList.empty());
}

}  // namespace
