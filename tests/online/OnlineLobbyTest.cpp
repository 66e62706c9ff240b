/*
 * Takes two or three simulated devices through the driving range's lobby: joining, ready marks,
 * shared options, the chat setting, leaving, deleting and starting. Each device has its own menus,
 * managers and match and meets the others in one hub, so a change made on one shows on the rest
 * only after Step() has advanced them. Tests add devices, join them one after another and then act
 * inside one device's In(). The first to join is the room's master, which is why A goes first. The
 * name tests at the end need no room.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "course/ProceduralTerrain.h"
#include "displays/GameConfigBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "online/AvatarBalls.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineLobbyV2.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "online/OnlineTournamentLobby.h"
#include "online/VoiceChatManager.h"
#include "platform/MenuManager.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/ConfigMenus.h"
#include "scenes/OnlinePlayerAssembly.h"
#include "shot/PlayerOffset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealtimeKit.h"

namespace {

using namespace Tarsel;
using engine::NetValue;

// One player's device in the menus: the game's own set-up screens, the online manager and the
// match that opens the driving range's set-up as the room's lobby.
struct LobbyDevice {
    // Builds managers, online objects and menus in the peer's world, then hands the menu screens
    // to the match. The lobby pointers are picked last because they come out of those screens.
    LobbyDevice(engine::RealtimeHub& hub, const std::string& nick, float windSpeed)
        : peer(hub, nick, nick + "-id") {
        peer.In([&] {
            engine::SceneObject& managers = engine::SceneObject::Create("Managers");
            gm = &managers.AddComponent<GolfManager>();
            auto& turns = managers.AddComponent<TurnManager>();
            gm->turnManager = &turns;
            auto& players = managers.AddComponent<PlayerManager>();
            players.GetPlayerData().Nick = nick;
            players.GetPlayerData().Userid = nick + "-id";
            engine::SceneObject& onlineObject = engine::SceneObject::Create("Online");
            online = &onlineObject.AddComponent<OnlineManager>();
            online->connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
            online->createAvatar = false;
            turns.onlineManager = online;
            gm->onlineManager = online;
            match = &onlineObject.AddComponent<OnlineMatch>();
            match->onlineManager = online;

            engine::SceneObject::Create("Menus").AddComponent<MenuManager>();
            engine::SceneObject& canvas = engine::SceneObject::Create("MenuCanvas");
            canvas.AddComponent<engine::RectTransform>();
            auto& terrain =
                engine::SceneObject::Create("Terrain").AddComponent<ProceduralTerrain>();
            Scenes::BuildConfigMenus(canvas, terrain);
            // The order matters: the position in this list is the index in match->lobbies, and the
            // driving range is third.
            for (const char* name : {"MenuConfigZELK", "MenuConfigGC", "MenuConfigDR",
                                     "MenuConfigPG", "MenuConfigMG"}) {
                // A screen that is not found still adds a null entry, so the later ones keep their
                // index.
                engine::Transform* screen = canvas.transform().Find(name);
                match->lobbies.emplace_back(
                    screen != nullptr ? screen->gameObject().GetComponent<GameConfigBase>()
                                      : nullptr);
            }
            // The player comes from the game-mode page.
            MenuManager::main()->Open(
                *canvas.transform().Find("MenuPlay")->gameObject().GetComponent<MenuBase>());
            // Index 2 is MenuConfigDR, the screen that a "Distance" match opens.
            config = match->lobbies[2].get();
            lobby = config->lobby.get();
            // Each device's weather service would answer with its own wind.
            lobby->windRequest = [this, windSpeed](const std::string&,
                                                   std::function<void(const WeatherInfo&)> done) {
                // Counting per device lets a test tell who asked for the weather.
                ++windRequests;
                // Answers at once, inside the request. The direction is ten times the speed, so
                // 7.5 comes with 75 and both values show whose wind was used.
                done(WeatherInfo{windSpeed, windSpeed * 10.0f});
            };
        });
    }

    template <class F>
    decltype(auto) In(F&& f) {
        return peer.In(std::forward<F>(f));
    }
    // The caption shows the lobby's state: WAIT while the player is alone in the room, READY
    // before he has marked himself and CANCEL after it. A missing text gives an empty string.
    std::string Label() {
        return In([&] { return lobby->txtPlay ? lobby->txtPlay->text() : std::string(); });
    }
    // Goes through the button itself, so the same call marks the player ready or takes the mark
    // back, depending on the state.
    void Click() {
        In([&] { lobby->btnPlay->Click(); });
    }
    int Actor() {
        return In([&] { return peer.client().LocalActorNumber(); });
    }
    // goPlay is this device's own start flag, so a start has to be checked on each device.
    bool Started() {
        return In([&] { return config->gameInfo->goPlay; });
    }

    golftest::RealtimePeer peer;
    GolfManager* gm = nullptr;
    OnlineManager* online = nullptr;
    OnlineMatch* match = nullptr;
    GameConfigBase* config = nullptr;
    OnlineLobbyV2* lobby = nullptr;
    int windRequests = 0;
};

class OnlineLobby : public ::testing::Test {
protected:
    // The device lives on the heap, so the returned reference stays valid when later calls make
    // the vector grow.
    LobbyDevice& Add(const std::string& nick, float windSpeed = 1.0f) {
        devices.push_back(std::make_unique<LobbyDevice>(hub, nick, windSpeed));
        return *devices.back();
    }
    // Collects the peers anew on each call, since a test may add devices between steps.
    void Step(int frames = 2) {
        std::vector<golftest::RealtimePeer*> peers;
        for (auto& d : devices) {
            peers.push_back(&d->peer);
        }
        golftest::StepAll(peers, frames);
    }
    // The player accepts the invitation of a driving-range match for `count` players and waits
    // for its lobby.
    void Join(LobbyDevice& d, int count = 3) {
        // A count of 3 invites A, B and C; any other count invites A and B only.
        d.In([&] { d.match->PlayFriendsMatch(count == 3 ? "A B C" : "A B", "CODE", "Distance"); });
        // Entering the room takes some frames; the wait stops as soon as the player is in, or
        // after 40.
        for (int i = 0; i < 40 && !d.In([&] { return d.online->IsInRoom(); }); ++i) {
            Step(1);
        }
        ASSERT_TRUE(d.In([&] { return d.online->IsInRoom(); }));
        // Being in the room comes before the screen is up, so a few more frames run before the
        // lobby is expected on top.
        Step(4);
        ASSERT_TRUE(d.In([&] { return MenuManager::main()->IsOnTop(*d.config); }));
    }
    // Counts the marks as this device sees them; another device may differ until events have been
    // delivered.
    std::size_t Ready(LobbyDevice& d) {
        return d.In([&] { return d.lobby->playersReady.size(); });
    }

    engine::RealtimeHub hub;
    // Held by pointer because each device's wind callback captures its address, which must not
    // change.
    std::vector<std::unique_ptr<LobbyDevice>> devices;
};

// Three different winds make the source of the final one plain. B and C mark themselves first, so
// A's click completes the set and the start follows from it.
TEST_F(OnlineLobby, EverybodyReadyStartsEverywhereWithTheMastersWind) {
    LobbyDevice& a = Add("A", 7.5f);
    LobbyDevice& b = Add("B", 2.0f);
    LobbyDevice& c = Add("C", 3.0f);
    Join(a);
    EXPECT_EQ(a.Label(), "WAIT");
    Join(b);
    Join(c);
    for (LobbyDevice* d : {&a, &b, &c}) {
        EXPECT_EQ(d->Label(), "READY") << d->peer.client().nickName;
    }
    b.Click();
    Step();
    EXPECT_EQ(b.Label(), "CANCEL");
    c.Click();
    Step();
    EXPECT_FALSE(a.Started());
    // Two marks of three are not enough to start.
    EXPECT_EQ(Ready(a), 2u);
    a.Click();
    // More frames than usual, as the last mark must lead to a wind request and the result must
    // then reach B and C.
    Step(6);
    EXPECT_EQ(a.windRequests, 1);
    EXPECT_EQ(b.windRequests, 0);
    EXPECT_EQ(c.windRequests, 0);
    for (LobbyDevice* d : {&a, &b, &c}) {
        const std::string nick = d->peer.client().nickName;
        EXPECT_TRUE(d->Started()) << nick;
        d->In([&] {
            const GameInfo& info = *d->config->gameInfo;
            EXPECT_EQ(info.gameMode, GameMode::Online) << nick;
            EXPECT_EQ(info.numPlayers, 3) << nick;
            // B's own service would have given 2 and 20, C's 3 and 30, so 7.5 and 75 can only be
            // A's.
            EXPECT_FLOAT_EQ(info.windSpeed, 7.5f) << nick;
            EXPECT_FLOAT_EQ(info.windDirection, 75.0f) << nick;
            EXPECT_FALSE(d->lobby->loadingMessage->activeSelf()) << nick;
        });
    }
}

TEST_F(OnlineLobby, TheHostsPrivateChatSettingReachesTheOthersToggle) {
    LobbyDevice& a = Add("A");
    LobbyDevice& b = Add("B");
    VoiceChatManager* voice = nullptr;
    // Added before joining, so the voice manager already exists when the lobby screen opens and
    // can pick up its toggle.
    b.In([&] { voice = &Scenes::AddVoiceChat(b.online->gameObject()); });
    Join(a, 2);
    Join(b, 2);
    // The toggle of the lobby's own screen, which the voice manager follows while it is open.
    engine::Toggle* toggle = b.In([&] { return b.lobby->chkChat->GetComponent<engine::Toggle>(); });
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(b.In([&] { return voice->tglPrivateChat.get(); }), toggle);
    // The second and third values each reverse the one before, so a toggle that stuck after its
    // first change would fail.
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        a.In([&] { a.lobby->SetPrivateChat(on); });
        Step();
        EXPECT_EQ(b.In([&] { return toggle->isOn(); }), on);
        EXPECT_EQ(b.In([&] { return voice->privateChat; }), on) << "voice follows the toggle";
    }
}

TEST_F(OnlineLobby, APlayerLeftAloneStartsAnIndividualGame) {
    LobbyDevice& a = Add("A");
    LobbyDevice& b = Add("B");
    Join(a, 2);
    Join(b, 2);
    // B goes after both lobbies are open, so A has to fall back from a room of two to being alone.
    b.In([&] { b.online->LeaveRoom(); });
    Step(4);
    EXPECT_EQ(a.Label(), "WAIT");
    // Called directly, without the button, whose caption is WAIT at this point.
    a.In([&] { a.lobby->PlayConfig(); });
    Step();
    EXPECT_TRUE(a.Started());
    // An individual start does not ask for the wind, even though A is the master.
    EXPECT_EQ(a.windRequests, 0);
    a.In([&] {
        EXPECT_EQ(a.config->gameInfo->gameMode, GameMode::Individual);
        EXPECT_EQ(a.config->gameInfo->numPlayers, 1);
    });
}

// Sets up an option change and a ready mark before C arrives, so that the arrival has something to
// hand over and something to clear.
TEST_F(OnlineLobby, ANewcomerGetsEveryOptionAndClearsTheReadyMarks) {
    LobbyDevice& a = Add("A");
    LobbyDevice& b = Add("B");
    LobbyDevice& c = Add("C");
    Join(a);
    Join(b);
    // The host picks another number of shots: the others follow.
    const std::string shots = a.In([&] {
        UIControlBase* option = a.config->Option(3);
        auto* selector = dynamic_cast<OptionSelectorBase*>(option);
        // Taken from the selector itself, so the test does not depend on a fixed list of shot
        // counts.
        const std::string value = selector->values.back();
        a.config->SetValue(3, value, true, true, false);
        return value;
    });
    Step();
    // B was in the room when the value changed and follows it directly.
    EXPECT_EQ(b.In([&] { return b.config->GetString(3); }), shots);
    a.Click();
    Step();
    EXPECT_EQ(Ready(b), 1u);
    Join(c);
    Step(4);
    // C was absent when the value changed, so it must have been given it on joining.
    EXPECT_EQ(c.In([&] { return c.config->GetString(3); }), shots);
    for (LobbyDevice* d : {&a, &b, &c}) {
        // A's mark is gone on A's own device too, so everyone has to confirm again with the
        // newcomer present.
        EXPECT_EQ(Ready(*d), 0u) << d->peer.client().nickName;
        EXPECT_EQ(d->Label(), "READY") << d->peer.client().nickName;
    }
    // Every row of the room is shown, none marked.
    c.In([&] {
        int shown = 0;
        // Only active rows count as players; inactive ones are skipped.
        for (const auto& row : c.lobby->_playerList) {
            if (row->gameObject().activeSelf()) {
                ++shown;
                EXPECT_FALSE(row->IsReady());
            }
        }
        EXPECT_EQ(shown, 3);
    });
}

TEST_F(OnlineLobby, CancelAfterReadyClearsTheMarksEverywhere) {
    LobbyDevice& a = Add("A");
    LobbyDevice& b = Add("B");
    Join(a, 2);
    Join(b, 2);
    a.Click();
    Step();
    EXPECT_EQ(Ready(b), 1u);
    EXPECT_EQ(a.Label(), "CANCEL");
    // The second click on the same button withdraws the mark, and the others must drop it as well,
    // not just the sender.
    a.Click();
    Step();
    EXPECT_EQ(Ready(a), 0u);
    EXPECT_EQ(Ready(b), 0u);
    EXPECT_EQ(a.Label(), "READY");
    EXPECT_EQ(b.Label(), "READY");
    EXPECT_FALSE(a.Started());
    EXPECT_FALSE(b.Started());
}

TEST_F(OnlineLobby, TheOwnersDeletionSendsTheOthersBackAndTheyIgnoreTheRoom) {
    LobbyDevice& a = Add("A");
    LobbyDevice& b = Add("B");
    LobbyDevice& c = Add("C");
    Join(a);
    Join(b);
    a.In([&] { a.lobby->DeleteMatch(); });
    Step();
    b.In([&] {
        // B is both flagged as kicked and taken off the set-up screen.
        EXPECT_TRUE(b.lobby->kicked);
        EXPECT_FALSE(MenuManager::main()->IsOnTop(*b.config));
    });
    // C comes in under the same code after the deletion, which gives B's kicked lobby a newcomer
    // that it must not react to.
    Join(c);
    Step(4);
    // A kicked lobby no longer sends its options to the newcomer nor refills its list.
    b.In([&] {
        for (const auto& row : b.lobby->_playerList) {
            EXPECT_FALSE(row->gameObject().activeSelf());
        }
    });
}

// Raises the events straight from the client, past the lobby's own buttons, so only the receivers'
// checks stand in the way. C is the observer because it is neither the sender nor the master.
TEST_F(OnlineLobby, OnlyTheSenderIsMarkedAndOnlyTheMasterStartsOrDeletes) {
    LobbyDevice& a = Add("A");
    LobbyDevice& b = Add("B");
    LobbyDevice& c = Add("C");
    Join(a);
    Join(b);
    Join(c);
    const int actorA = a.Actor();
    const int actorB = b.Actor();
    testing_support::LogCapture logs;
    // B claims A's readiness, sends a configuration of his own and deletes the match.
    b.In([&] {
        auto& client = b.peer.client();
        client.RaiseEvent(OnlineLobbyV2::eventPlayerReady, NetValue(actorA));
        // The configuration is a complete one from B's own screen, so the sender is the only
        // ground for refusing it.
        client.RaiseEvent(OnlineLobbyV2::eventPlayConfig,
                          NetValue(b.config->SerializePlayConfig()));
        client.RaiseEvent(OnlineLobbyV2::eventDeleteMatch, NetValue());
    });
    Step();
    c.In([&] {
        EXPECT_EQ(c.lobby->playersReady.count(actorA), 0u);
        // The mark goes to the actor who sent the event, whatever number it carries: B named A,
        // yet B is the one marked.
        EXPECT_EQ(c.lobby->playersReady.count(actorB), 1u);
        EXPECT_FALSE(c.lobby->kicked);
        EXPECT_FALSE(c.config->gameInfo->goPlay);
        EXPECT_TRUE(MenuManager::main()->IsOnTop(*c.config));
    });
    EXPECT_TRUE(logs.Contains("only the master starts the game"));
    EXPECT_TRUE(logs.Contains("only the match's owner deletes it"));
    // Payloads of the wrong kind change nothing.
    a.In([&] {
        auto& client = a.peer.client();
        // A is the master, so here the refusal has to come from the payload: text for an actor
        // number, a number for a configuration, and an option 99 with the value "x".
        client.RaiseEvent(OnlineLobbyV2::eventPlayerReady, NetValue("ready"));
        client.RaiseEvent(OnlineLobbyV2::eventPlayConfig, NetValue(3));
        client.RaiseEvent(OnlineLobbyV2::eventSetValue,
                          NetValue(NetValue::Array{NetValue(99), NetValue("x")}));
    });
    Step();
    c.In([&] {
        EXPECT_EQ(c.lobby->playersReady.count(actorA), 0u);
        EXPECT_FALSE(c.config->gameInfo->goPlay);
    });
}

// The two lobbies differ only for the Dubai scene, "Dubai" in one and "The Dunes" in the other.
// Upper case in the scene name makes no difference, and an unknown or empty name falls back to
// "The Dunes".
TEST(OnlineLobbyNames, VenuesByLobbyKind) {
    struct Case {
        const char* scene;
        const char* lobby;
        const char* tournament;
    };
    OnlineLobbyV2 lobby;
    OnlineTournamentLobby tournament;
    for (const Case& c :
         {Case{"DubaiClassic17", "Dubai", "The Dunes"}, Case{"ForestDR", "Forest", "Forest"},
          Case{"TROPICALclassic", "Tropical", "Tropical"},
          Case{"QuenbyClassic", "The Dunes", "The Dunes"}, Case{"", "The Dunes", "The Dunes"}}) {
        EXPECT_EQ(lobby.VenueName(c.scene), c.lobby) << c.scene;
        EXPECT_EQ(tournament.VenueName(c.scene), c.tournament) << c.scene;
    }
}

// Medal is the case without a mode name and gives an empty string.
TEST(OnlineLobbyNames, ModesByScoreType) {
    struct Case {
        ScoreType type;
        const char* name;
    };
    for (const Case& c : {Case{ScoreType::Classic, "Golf Course"}, Case{ScoreType::Points, "ZELK"},
                          Case{ScoreType::Distance, "Driving Range"},
                          Case{ScoreType::PuttingGreen, "Putting Green"},
                          Case{ScoreType::Minigolf, "Mini Golf"}, Case{ScoreType::Medal, ""}}) {
        EXPECT_EQ(OnlineLobbyV2::ModeName(c.type), c.name) << static_cast<int>(c.type);
    }
}

}  // namespace
