/*
 * Drives the club-house manager through entering, leaving, reconnecting, group launches and
 * matches, with scripted service replies and local hubs for rooms and voice. The first fixture
 * builds one player with the managers it needs; the second derives from it and adds the set-up
 * screens, the online match and voice chat. A test scripts its replies, calls the manager, steps
 * the world until a state, a log line or a recorded request appears, and then checks the result.
 * Replies come in asynchronously and the lobby poll keeps sending, so tests that wait for a new
 * request first note how many there were.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "course/ProceduralTerrain.h"
#include "displays/GameConfigBase.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/voice/VoiceClient.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/AvatarBalls.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineLobbyV2.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "online/VoiceChatManager.h"
#include "online/VoiceChatRealtime.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/PresenceOptions.h"
#include "platform/RetryMessage.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/ConfigMenus.h"
#include "scenes/OnlinePlayerAssembly.h"
#include "shot/PlayerOffset.h"
#include "social/ClubHouseDB.h"
#include "social/ClubHouseManager.h"
#include "social/ClubHouseMenus.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

// The club-house manager of one player against scripted services and a shared room service.
class ClubHouseManagerTest : public golftest::ServicesFixture {
protected:
    // Builds the scene in the order of its references: player data and the online manager with its
    // hub first, the message box next, then the club-house manager that uses them. The scripted
    // replies are the quiet defaults for entering and polling; a test scripts a path again where
    // it needs another answer.
    ClubHouseManagerTest() {
        engine::SceneObject& managers = Create("Managers");
        players = &managers.AddComponent<PlayerManager>();
        players->GetPlayerData().Userid = "U1";
        players->GetPlayerData().Nick = "Ann";
        players->GetPlayerData().ZelkFees = 100;
        engine::SceneObject& onlineObject = Create("Online");
        online = &onlineObject.AddComponent<OnlineManager>();
        online->connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
        online->createAvatar = false;
        // The hub has to be set before a test connects, as it stands in for the room service.
        engine::RealtimeClient::Of(world()).UseHub(hub);
        engine::SceneObject& messageObject = Create("Message");
        message = &messageObject.AddComponent<MenuMessage>();
        // The prompts are read back through Text(), so the message box needs a text component to
        // write to.
        message->message = &engine::SceneObject::Create("Text", messageObject.transform())
                                .AddComponent<engine::RichText>("");
        manager = &managers.AddComponent<ClubHouseManager>();
        manager->message = message;
        for (const char* service : {"clubHouseAddPlayer", "clubHouseUpdatePlayer",
                                    "clubHouseRefreshPlayer", "clubHouseDeletePlayer"}) {
            server().Script(Path(service), LoopbackReply::Json(Ok("true")));
        }
        // The default lobby holds just the player itself, and the defaults below have no rooms and
        // no friends.
        server().Script(Path("clubHouseGetPlayersInLobby"),
                        LoopbackReply::Json(Ok(R"({"rows":[{"userId":"U1"}],"numRows":1})")));
        server().Script(Path("clubHouseGetRooms"), LoopbackReply::Json(Ok(R"({"rows":[]})")));
        server().Script(Path("onlineGetFriends"), LoopbackReply::Json(Ok(R"({"rows":[]})")));
    }

    static std::string Path(const std::string& service) { return "/services/" + service + ".php"; }
    std::size_t Count(const std::string& prefix) const { return TimesOf(prefix).size(); }
    // Looks at the latest request only. "not sent" means the service was never asked and "absent"
    // that the request lacked the field, so a failure tells which of the two happened. For a
    // polled service the latest request may be newer than the one a test caused.
    std::string Field(const std::string& service, const std::string& name) {
        const auto sent = server().RequestsTo(Path(service));
        if (sent.empty()) {
            return "not sent";
        }
        return sent.back().Field(name).value_or("absent");
    }

    engine::RealtimeHub hub;
    // These point to components owned by their scene objects and stay valid while those objects
    // live.
    PlayerManager* players = nullptr;
    OnlineManager* online = nullptr;
    MenuMessage* message = nullptr;
    ClubHouseManager* manager = nullptr;
};

// Entry runs in steps: ask for a lobby of the region, take the name in the reply, register the
// player there, then start polling. The request says "Club House English" and the reply
// "Club_House_English_1", and the later steps must use the second.
TEST_F(ClubHouseManagerTest, EnteringAClubHouseRegistersThePlayerAndStartsTheLobbyPoll) {
    server().Script(Path("clubHouseGetRegionLobby"),
                    LoopbackReply::Json(Ok("Club_House_English_1")));
    manager->ConnectClubHouse("Club House English");
    // The notice is up as soon as the call returns, before a reply can have been handled.
    EXPECT_EQ(message->Text(), "CONNECTING...");
    // The loopback replies come from the server's own thread: on a loaded machine they can take
    // longer than the default frame budget.
    StepUntil(
        [&] {
            // Waits for both, since being in the lobby does not yet show that the poll has sent
            // its first request.
            return manager->InClubHouseLobby() &&
                   !server().RequestsTo(Path("clubHouseGetPlayersInLobby")).empty();
        },
        20000);
    EXPECT_EQ(Field("clubHouseGetRegionLobby", "regionLobby"), "Club House English");
    EXPECT_EQ(Field("clubHouseGetRegionLobby", "isTournament"), "False");
    EXPECT_EQ(Field("clubHouseAddPlayer", "lobby"), "Club_House_English_1");
    // A player who is in the lobby and in no room is registered with the word "null".
    EXPECT_EQ(Field("clubHouseAddPlayer", "room"), "null");
    EXPECT_EQ(Field("clubHouseAddPlayer", "gamemode"), "Club House");
    EXPECT_TRUE(manager->updateClubHouse);
    EXPECT_EQ(manager->CustomLobby().name, "Club_House_English_1");
    // lobbyName is checked after two more frames, while CustomLobby() has the name already.
    Step(2);
    EXPECT_EQ(manager->lobbyName, "Club_House_English_1");
    // The lobby poll asks again every 2 s.
    const auto before = server().RequestsTo(Path("clubHouseGetRooms")).size();
    // Growth beyond the earlier count shows a further poll and not the first one again.
    StepUntil([&] { return server().RequestsTo(Path("clubHouseGetRooms")).size() > before; },
              20000);
}

// An empty club-house name asks for any lobby with space, a given name for a lobby of that region.
// If either request fails for good, the manager must end with no lobby, no lobby name and the poll
// switched off.
TEST_F(ClubHouseManagerTest, AFailedEntryStepLeavesTheClubHouse) {
    struct Case {
        std::string name;
        std::string clubHouse;
        std::string service;
        std::string logged;
    };
    const std::vector<Case> cases{
        {"no club house with room", "", "clubHouseGetEmptyLobby",
         "GET EMPTY LOBBY: THERE WAS AN ERROR UPDATING CLUB HOUSE DB"},
        {"no region lobby", "Club House Spanish", "clubHouseGetRegionLobby",
         "GET REGION LOBBY: THERE WAS AN ERROR UPDATING CLUB HOUSE DB"},
    };
    for (const Case& c : cases) {
        // The refusal also answers the resends, so the error is logged after the retries have run
        // out. That is why the wait below has a long budget.
        server().Script(Path(c.service), LoopbackReply::Json(Refused("down")));
        manager->ConnectClubHouse(c.clubHouse);
        StepUntil([&] { return Logged(c.logged); }, 60000);
        // Gives the manager two frames to finish leaving after the error was logged.
        Step(2);
        EXPECT_FALSE(manager->InClubHouseLobby()) << c.name;
        EXPECT_TRUE(manager->CustomLobby().name.empty()) << c.name;
        EXPECT_FALSE(manager->updateClubHouse) << c.name;
    }
}

// The fee comes back when three things hold together: it is a tournament, the fee was charged, and
// the game has not started.
TEST_F(ClubHouseManagerTest, LeavingAChargedTournamentBeforeItsGamePaysTheFeeBackOnce) {
    struct Case {
        std::string name;
        bool tournament;
        bool charged;
        bool started;
        std::string prompt;
        int coins;
    };
    // The last case alone meets all the conditions: 100 coins plus the fee of 30 give 130, and its
    // prompt announces the refund. The started tournament was charged too but stays at 100.
    const std::vector<Case> cases{
        {"club house", false, false, false, "Exit Club House?", 100},
        {"free tournament", true, false, false, "Exit tournament?", 100},
        {"started tournament", true, true, true, "Exit tournament?", 100},
        {"charged tournament", true, true, false,
         "Exit tournament?<br><br>Your Vantor Coins will be refunded", 130},
    };
    for (const Case& c : cases) {
        // Puts the balance back so that a refund in one case cannot carry over into the next.
        players->GetPlayerData().ZelkFees = 100;
        GameInfo game;
        game.tournamentFee = 30;
        game.charged = c.charged;
        game.goPlay = c.started;
        manager->SetTournamentGameInfo(game);
        manager->SetIsTournament(c.tournament);
        // With false the manager asks first and leaves when the prompt is answered with OK.
        manager->Disconnect(false);
        EXPECT_EQ(message->Text(), c.prompt) << c.name;
        // A second press of the same answer pays nothing more.
        message->OnOKClicked();
        message->OnOKClicked();
        EXPECT_EQ(players->GetPlayerData().ZelkFees, c.coins) << c.name;
        // Leaving also ends the tournament state, whether or not a fee was paid back.
        EXPECT_FALSE(manager->IsTournament()) << c.name;
    }
    // One wait serves all cases: it shows that leaving takes the player off the service's list.
    StepUntil([&] { return !server().RequestsTo(Path("clubHouseDeletePlayer")).empty(); });
    EXPECT_EQ(Field("clubHouseDeletePlayer", "userid"), "U1");
}

// With true there is no question to answer: the test never presses OK, yet the lobby is already
// gone.
TEST_F(ClubHouseManagerTest, ALostConnectionLeavesAtOnceWithANotice) {
    // Sets a lobby name first, or the check for an empty name would pass without anything having
    // been left.
    manager->PrepareConnection("Club_House_English_1");
    manager->Disconnect(true);
    EXPECT_EQ(message->Text(), "Disconnected from network");
    EXPECT_TRUE(manager->CustomLobby().name.empty());
}

// Reset(true) keeps the lobby name, the current match, the tournament flag and auto-connect, so
// the player can return to them. Reset(false) clears these four. Both end match creation and the
// state of being in the lobby.
TEST_F(ClubHouseManagerTest, AResetForAReconnectionKeepsWhereThePlayerWas) {
    for (bool reconnect : {true, false}) {
        // The state is set up anew in each pass, because the pass with false leaves nothing
        // behind.
        manager->PrepareConnection("Club_House_English_1");
        MatchInfo match;
        match.roomName = "U117";
        manager->SetCurrentMatchInfo(match);
        manager->SetIsTournament(true);
        manager->SetAutoConnect(true);
        manager->UpdateCreatorInfo("U117");
        // Without this the check after Reset could pass for a match that was never being created.
        ASSERT_TRUE(manager->IsCreatingMatch());
        manager->Reset(reconnect);
        EXPECT_FALSE(manager->IsCreatingMatch()) << reconnect;
        EXPECT_FALSE(manager->InClubHouseLobby()) << reconnect;
        EXPECT_EQ(manager->CustomLobby().name, reconnect ? "Club_House_English_1" : "")
            << reconnect;
        EXPECT_EQ(manager->GetCurrentMatchInfo().roomName, reconnect ? "U117" : "") << reconnect;
        EXPECT_EQ(manager->IsTournament(), reconnect) << reconnect;
        EXPECT_EQ(manager->AutoConnect(), reconnect) << reconnect;
    }
}

// Underscores turn into blanks and the rest stays as it is. A name may lack a number or end in
// something like "3x", and a leading underscore gives a leading blank: "_3" is shown as " 3".
TEST_F(ClubHouseManagerTest, LobbyNamesAreShownWithBlanksAndTheirNumber) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Club_House_Spanish_2", "Club House Spanish 2"},
        {"Club_House_English_1", "Club House English 1"},
        {"Club_House_Korean", "Club House Korean"},
        {"Club_House_3x", "Club House 3x"},
        {"_3", " 3"},
        {"", ""},
    };
    for (const auto& [lobby, shown] : cases) {
        EXPECT_EQ(ClubHouseManager::GetNormalizedLobbyName(lobby), shown) << lobby;
    }
}

// A platform group launch goes ahead only into a room with a place and a lobby with room.
TEST_F(ClubHouseManagerTest, GroupLaunchesRespectTheRoomAndLobbyLimits) {
    // A room of "null" means a launch into the lobby itself; this also selects which count service
    // is asked.
    struct Case {
        std::string name;
        std::string room;
        std::string countReply;  // a refusal when empty
        bool closed;
        std::string refusal;  // empty: the launch goes ahead
    };
    // The cases sit on both sides of the limits: a room takes a launch at 3 players and refuses at
    // 4, a lobby at 7 and 8. A count of -1 means that the room does not exist yet, which is no
    // obstacle. A failed count refuses too, with code 1 for the room and 3 for the lobby.
    const std::vector<Case> cases{
        {"room with 3", "R1", "3", false, ""},
        {"room with 4", "R1", "4", false, "Can't go to destination: Players limit reached."},
        {"no such room yet", "R1", "-1", false, ""},
        {"started match", "R1", "1", true,
         "Can't go to destination: The match is already started."},
        {"room count fails", "R1", "", false, "Can't go to destination: Unknown error (1)."},
        {"lobby with 7", "null", R"({"numPlayers":7})", false, ""},
        {"lobby with 8", "null", R"({"numPlayers":8})", false,
         "Can't go to destination: Players limit reached."},
        {"lobby count fails", "null", "", false, "Can't go to destination: Unknown error (3)."},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string service =
            c.room == "null" ? "clubHouseCountPlayersInLobby" : "clubHouseCountPlayersInRoom";
        // The reply shapes differ: the room count is a bare number such as 3, the lobby count an
        // object such as {"numPlayers":7}.
        server().Script(
            Path(service),
            LoopbackReply::Json(c.countReply.empty() ? Refused("down") : Ok(c.countReply)));
        server().Script(Path("clubHouseRoomIsClosed"),
                        LoopbackReply::Json(Ok(c.closed ? "true" : "false")));
        Platform::PresenceOptions p;
        // A new lobby name per case, because log lines of earlier cases remain and would otherwise
        // satisfy the wait for "Connecting to".
        p.lobby = "Club_House_Case" + std::to_string(++n);
        p.room = c.room;
        p.location = "Online_Classic";
        // The same refusal can occur in more than one case, so a new one is recognised by the
        // growing count and not by its text.
        const std::size_t refusals = Count("Can't go to destination");
        manager->GoGroupMatch(p);
        const std::string going = "Connecting to " + p.lobby;
        // Either outcome ends the wait; the checks below then decide whether it was the right one.
        StepUntil([&] { return Logged(going) || Count("Can't go to destination") > refusals; },
                  60000);
        if (c.refusal.empty()) {
            EXPECT_EQ(Count("Can't go to destination"), refusals) << c.name;
        } else {
            EXPECT_TRUE(Logged(c.refusal)) << c.name;
            EXPECT_FALSE(Logged(going)) << c.name;
        }
        // Drops the launch of this case, so the next one starts outside a club house.
        manager->Reset(false);
    }
}

// A lobby name that is not one of the game's own is cut to its first eight characters:
// "abcdefghijkl" gives Club_House_abcdefgh and Room_abcdefgh. The room name passed in plays no
// part in the result.
TEST_F(ClubHouseManagerTest, AForeignLaunchIsMappedToAClubHouseAndARoom) {
    server().Script(Path("clubHouseCountPlayersInRoom"), LoopbackReply::Json(Ok("0")));
    server().Script(Path("clubHouseRoomIsClosed"), LoopbackReply::Json(Ok("false")));
    Platform::PresenceOptions p;
    p.lobby = "abcdefghijkl";
    p.room = "anything";
    p.location = "Online_Classic";
    manager->GoGroupMatch(p);
    // The room is counted before the manager connects, so once this line is logged the request
    // checked below has been sent.
    StepUntil([&] { return Logged("Connecting to Club_House_abcdefgh"); });
    EXPECT_EQ(Field("clubHouseCountPlayersInRoom", "room"), "Room_abcdefgh");
}

// What a launch into a room does with its deep link, by the players the room has.
TEST_F(ClubHouseManagerTest, AGroupMatchIsCreatedOrJoinedByTheRoomsCount) {
    // The values in the link are text, numbers included, which is why holes is later compared with
    // "9".
    const std::string link =
        R"({"mode":"Minigolf","course":"ForestClassic","scratch":"1","valuable":"0",)"
        R"("scoring":"medal","holeSet":"Front","shots":"5","wood":"w","holes":"9"})";
    struct Case {
        std::string name;
        std::string count;
        std::string deepLink;
        bool creating;
        ScoreType mode;
        std::string course;
        std::string holes;
        std::string host;
    };
    // A count of -1 creates the room and reads the link in full. With 0 the room is joined, but
    // the player becomes host and mode and course are still read, while holes stays empty. With 2
    // the link is ignored and no host is set. A link that cannot be read, or an unknown mode,
    // falls back to Classic without a course and does not stop the launch.
    const std::vector<Case> cases{
        {"a new room", "-1", link, true, ScoreType::Minigolf, "ForestClassic", "9", "U1"},
        {"an empty room", "0", link, false, ScoreType::Minigolf, "ForestClassic", "", "U1"},
        {"a room with players", "2", link, false, ScoreType::Classic, "", "", ""},
        {"a deep link that does not read", "-1", "{not json", true, ScoreType::Classic, "", "",
         "U1"},
        {"an unknown mode", "-1", R"({"mode":"Croquet"})", true, ScoreType::Classic, "", "", "U1"},
    };
    for (const Case& c : cases) {
        manager->Reset(false);
        server().Script(Path("clubHouseCountPlayersInRoom"), LoopbackReply::Json(Ok(c.count)));
        Platform::PresenceOptions p;
        p.lobby = "Club_House_English_1";
        p.room = "Room 7";
        p.deepLinkMessage = c.deepLink;
        MatchInfo before;
        // A marker that no case produces. When it is gone the count reply has been handled, and
        // the match can be checked.
        before.roomName = "none yet";
        manager->SetCurrentMatchInfo(before);
        manager->CreateOrJoinGroupMatch(p);
        StepUntil([&] { return manager->GetCurrentMatchInfo().roomName != "none yet"; });
        const MatchInfo& match = manager->GetCurrentMatchInfo();
        // The room name is stored in its database form, so "Room 7" becomes "Room_7".
        EXPECT_EQ(match.roomName, "Room_7") << c.name;
        EXPECT_EQ(manager->IsCreatingMatch(), c.creating) << c.name;
        EXPECT_EQ(match.scoreType, c.mode) << c.name;
        EXPECT_EQ(match.course, c.course) << c.name;
        EXPECT_EQ(match.holes, c.holes) << c.name;
        EXPECT_EQ(match.host, c.host) << c.name;
    }
    // These two lines come from the last two cases: the link that is not JSON and the mode
    // "Croquet".
    EXPECT_TRUE(Logged("Group launch: deep link ignored"));
    EXPECT_TRUE(Logged("Group launch: unknown game mode"));
}

}  // namespace

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

// A list that arrives after the player left its club house shows nothing.
TEST_F(ClubHouseManagerTest, AListForAClubHouseLeftMeanwhileIsDropped) {
    engine::SceneObject& menuObject = Create("ClubMenu");
    auto& menu = menuObject.AddComponent<ClubMenuV2>();
    auto& entry = engine::SceneObject::Create("Player0", menuObject.transform())
                      .AddComponent<engine::RichText>("");
    // Hidden to begin with, so a row filled in by the late list would be noticed.
    entry.gameObject().SetActive(false);
    menu.txtPlayerList.emplace_back(&entry);
    manager->clubMenuV2 = &menu;
    server().Script(Path("clubHouseGetRegionLobby"),
                    LoopbackReply::Json(Ok("Club_House_English_1")));
    // Held keeps the reply back until Release(), which makes room for leaving between the request
    // and its answer. It takes the place of the default list from the fixture.
    server().Script(Path("clubHouseGetPlayersInLobby"),
                    LoopbackReply::Held(LoopbackReply::Json(
                        Ok(R"({"rows":[{"userId":"U9","nick":"Old"}],"numRows":1})"))));
    manager->ConnectClubHouse("Club House English");
    // Generous frame budgets: under the sanitizers on a loaded machine the loopback replies
    // can take seconds to come back.
    StepUntil([&] { return !server().RequestsTo(Path("clubHouseGetPlayersInLobby")).empty(); },
              20000);
    // Must come before the release, or the list would belong to a club house the player is still
    // in.
    manager->ForceDisconnect(false);
    server().Release();
    // Waiting for this line shows that the list did arrive and was turned away. Without it the
    // checks below would also pass if no reply had come at all.
    StepUntil([&] { return Logged("ClubHouseManager: players of Club_House_English_1 dropped"); },
              20000);
    EXPECT_FALSE(entry.gameObject().activeSelf());
    EXPECT_EQ(entry.text(), "");
}

// The club house with the online set-up screens, the match that opens them and voice chat, as
// the game's scenes place them; the player joins another player's driving-range match.
class ClubHouseMatchTest : public ClubHouseManagerTest {
protected:
    // The base constructor has already made the online manager and the club-house manager, so this
    // one only connects the parts to them. It ends with a menu open and the match services
    // scripted.
    ClubHouseMatchTest() {
        engine::SceneObject& game = Create("Game");
        gm = &game.AddComponent<GolfManager>();
        gm->turnManager = &game.AddComponent<TurnManager>();
        gm->onlineManager = online;
        engine::SceneObject& onlineObject = online->gameObject();
        voice = &Scenes::AddVoiceChat(onlineObject);
        engine::VoiceClient::Of(world()).UseHub(voices);
        // Voice chat is turned on through its stored setting before a test steps the world.
        world().prefs().SetInt(VoiceChatManager::kEnabledKey, 1);
        match = &onlineObject.AddComponent<OnlineMatch>();
        match->onlineManager = online;
        manager->onlineMatch = match;
        Create("Menus").AddComponent<MenuManager>();
        engine::SceneObject& canvas = Create("MenuCanvas");
        canvas.AddComponent<engine::RectTransform>();
        auto& terrain = Create("Terrain").AddComponent<ProceduralTerrain>();
        Scenes::BuildConfigMenus(canvas, terrain);
        // The order is the index: JoinMatch and the delete-button test expect the driving-range
        // screen at position 2.
        for (const char* name :
             {"MenuConfigZELK", "MenuConfigGC", "MenuConfigDR", "MenuConfigPG", "MenuConfigMG"}) {
            engine::Transform* screen = canvas.transform().Find(name);
            // A screen that is not found still adds an empty entry, so the ones after it keep
            // their positions.
            match->lobbies.emplace_back(
                screen != nullptr ? screen->gameObject().GetComponent<GameConfigBase>() : nullptr);
        }
        // Puts a screen at the bottom of the menu stack, so the set-up screen can open on top of
        // it.
        MenuManager::main()->Open(
            *canvas.transform().Find("MenuPlay")->gameObject().GetComponent<MenuBase>());
        // Every service here is answered with "true"; clubHouseDeleteRoom is not among them, and
        // the test that deletes a room scripts it.
        for (const char* service :
             {"clubHouseUpdateRoom", "clubHouseUpdateMatch", "clubHouseCloseRoom",
              "clubHousePrivateRoom", "clubHouseAddRoom", "clubHouseGetRoomInfo"}) {
            server().Script(Path(service), LoopbackReply::Json(Ok("true")));
        }
        server().Script(Path("clubHouseGetRegionLobby"),
                        LoopbackReply::Json(Ok("Club_House_English_1")));
    }

    // Call this before JoinMatch, as the tests here do: a match is joined from the lobby. The name
    // comes from the region reply scripted in the constructor, so the lobby is
    // Club_House_English_1.
    void EnterClubHouse() {
        manager->ConnectClubHouse("Club House English");
        StepUntil([&] { return manager->InClubHouseLobby(); });
    }
    // Joins the match of player U2 in room "Bob Room" and waits for its set-up screen.
    GameConfigBase& JoinMatch() {
        MatchInfo info;
        info.roomName = "Bob Room";
        info.host = "U2";
        // Distance belongs to the driving range, whose set-up screen is entry 2 of the match's
        // list.
        info.scoreType = ScoreType::Distance;
        manager->JoinMatch(info);
        GameConfigBase& config = *match->lobbies[2];
        // Being in the room and having the screen on top are separate steps; tests that use the
        // returned screen need both.
        StepUntil([&] { return online->IsInRoom() && MenuManager::main()->IsOnTop(config); });
        return config;
    }
    // The cast is unchecked and holds as long as AddVoiceChat installs a VoiceChatRealtime.
    std::string VoiceRoom() const {
        return static_cast<VoiceChatRealtime*>(voice->voiceChat.get())->CurrentRoom();
    }

    // Voice has a hub of its own, apart from the one for the game's rooms, so the two connections
    // are observed separately.
    engine::RealtimeHub voices;
    GolfManager* gm = nullptr;
    VoiceChatManager* voice = nullptr;
    OnlineMatch* match = nullptr;
};

// privateChat is set to true first, so the check shows that entering resets it. The voice room has
// the same name as the lobby.
TEST_F(ClubHouseMatchTest, EnteringTheClubHouseTakesVoiceToItsLobbyRoom) {
    voice->privateChat = true;
    EnterClubHouse();
    EXPECT_FALSE(voice->privateChat);
    StepUntil([&] { return VoiceRoom() == "Club_House_English_1"; });
}

// The test waits until the player is in the voice room; otherwise an empty room name could simply
// mean that voice had not joined yet.
TEST_F(ClubHouseMatchTest, LeavingTheClubHouseLeavesItsVoiceRoom) {
    EnterClubHouse();
    StepUntil([&] { return VoiceRoom() == "Club_House_English_1"; });
    manager->ForceDisconnect(false);
    StepUntil([&] { return VoiceRoom().empty(); });
    EXPECT_FALSE(engine::RealtimeClient::Of(world()).IsConnected());
}

// Changed settings are reported while the player stays in the room; going back reports to the room
// service and then leaves it.
TEST_F(ClubHouseMatchTest, TheMatchLobbyReportsToTheClubHouse) {
    struct Case {
        const char* what;
        std::function<void(OnlineLobbyV2&)> act;
        const char* service;
        bool leavesRoom;  // back to the club house's lobby
    };
    // Both cases use the same joined match, so "back", which leaves the room, has to come last.
    const std::vector<Case> cases = {
        {"settings", [](OnlineLobbyV2& l) { l.UpdateMatch(); }, "clubHouseUpdateMatch", false},
        {"back", [](OnlineLobbyV2& l) { l.OnBackLobby(); }, "clubHouseUpdateRoom", true},
    };
    EnterClubHouse();
    OnlineLobbyV2& lobby = *JoinMatch().lobby;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The service may have been asked while joining, so a higher count is what shows the
        // report of this action.
        const auto sent = server().RequestsTo(Path(c.service)).size();
        c.act(lobby);
        StepUntil([&] { return server().RequestsTo(Path(c.service)).size() > sent; });
        EXPECT_EQ(Field(c.service, "room"), "Bob_Room");
        if (c.leavesRoom) {
            StepUntil([&] { return !online->IsInRoom(); });
        } else {
            EXPECT_TRUE(online->IsInRoom());
        }
    }
}

// ConfigureMatch makes a room of the player's own, and its lobby screen then offers deletion. The
// deletion must reach the service under that room's name.
TEST_F(ClubHouseMatchTest, TheOwnMatchHasADeleteButtonThatDeletesItsRoom) {
    server().Script(Path("clubHouseDeleteRoom"), LoopbackReply::Json(Ok("true")));
    EnterClubHouse();
    manager->ConfigureMatch(static_cast<int>(ScoreType::Distance));
    GameConfigBase& config = *match->lobbies[2];
    StepUntil([&] { return online->IsInRoom() && MenuManager::main()->IsOnTop(config); });
    ASSERT_TRUE(manager->IsPlayerRoom());
    // Read while still in the room, because the way back further down leaves it.
    const std::string room = online->GetCurrentRoomName();
    EXPECT_TRUE(config.lobby->deleteMatchButton->activeSelf());
    config.lobby->DeleteMatch();
    config.lobby->OnBackLobby();
    StepUntil([&] { return !server().RequestsTo(Path("clubHouseDeleteRoom")).empty(); });
    // The service gets the name in database form, so the expected value goes through the same
    // conversion.
    EXPECT_EQ(Field("clubHouseDeleteRoom", "room"), ClubHouseDB::ToDBFormat(room));
}

// The match belongs to U2, so player U1 must not be offered its deletion.
TEST_F(ClubHouseMatchTest, AnotherPlayersMatchHasNoDeleteButton) {
    EnterClubHouse();
    OnlineLobbyV2& lobby = *JoinMatch().lobby;
    EXPECT_FALSE(lobby.deleteMatchButton->activeSelf());
}

// With nobody else in the room the match becomes an individual game: the player is marked as host
// in the room, and the realtime connection is closed.
TEST_F(ClubHouseMatchTest, StartingAloneMarksThePlayerPlayingAndLeavesTheClubHouse) {
    EnterClubHouse();
    GameConfigBase& config = JoinMatch();
    // Requests up to this index were sent before the start and are skipped in the search below.
    const auto updates = server().RequestsTo(Path("clubHouseUpdatePlayer")).size();
    config.lobby->PlayConfig();
    // The club-house play room keeps voice to the match's players.
    EXPECT_TRUE(voice->privateChat);
    // Updates of the club-house poll may still be on their way when the match starts, before or
    // after it: look among the updates sent since for the one that marks the player in the room.
    std::optional<golftest::LoopbackRequest> marked;
    StepUntil(
        [&] {
            const auto sent = server().RequestsTo(Path("clubHouseUpdatePlayer"));
            for (std::size_t i = updates; i < sent.size(); ++i) {
                // The poll of the lobby sends "null" as its room, so another value picks out the
                // update made by the start.
                if (sent[i].Field("room").value_or("") != "null") {
                    marked = sent[i];
                    return true;
                }
            }
            return false;
        },
        20000);
    ASSERT_TRUE(marked.has_value());
    EXPECT_EQ(marked->Field("room").value_or("absent"), "Bob_Room");
    // The player joined as a guest of U2 but is reported as host once it starts alone.
    EXPECT_EQ(marked->Field("ishost").value_or("absent"), "1");
    EXPECT_EQ(config.gameInfo->gameMode, GameMode::Individual);
    StepUntil([&] { return !engine::RealtimeClient::Of(world()).IsConnected(); });
}

// Switching private chat must reach the room service, with the flag as 1 or 0, and change the
// voice manager's own state to match.
TEST_F(ClubHouseMatchTest, PrivateChatIsToldToTheRoomsService) {
    EnterClubHouse();
    JoinMatch();
    auto& toggle = Create("PrivateChat").AddComponent<engine::Toggle>();
    voice->tglPrivateChat = &toggle;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        const auto sent = server().RequestsTo(Path("clubHousePrivateRoom")).size();
        // Sets the toggle without firing its event, so the explicit call below is what passes the
        // change on.
        toggle.SetIsOnWithoutNotify(on);
        voice->TogglePrivateChat();
        StepUntil([&] { return server().RequestsTo(Path("clubHousePrivateRoom")).size() > sent; });
        EXPECT_EQ(Field("clubHousePrivateRoom", "room"), "Bob_Room");
        EXPECT_EQ(Field("clubHousePrivateRoom", "private"), on ? "1" : "0");
        EXPECT_EQ(voice->privateChat, on);
    }
}

}  // namespace
