/*
 * Plays voice chat on simulated devices, each with a world of its own, that meet on one hub for
 * game rooms and another for voice. The voice manager picks a voice room from the lobby or room
 * the real-time client is in, and its backend enters that room on the voice hub. Connecting,
 * joining and leaving take frames, so a test acts inside a device's world with In, steps the
 * devices and only then looks at the result. Some tests go through the online manager, others call
 * the voice manager or the backend directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/voice/Microphone.h"
#include "engine/net/voice/VoiceClient.h"
#include "engine/ui/Text.h"
#include "online/AvatarBalls.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/VoiceChatManager.h"
#include "online/VoiceChatRealtime.h"
#include "online/VoiceChatUI.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/OnlinePlayerAssembly.h"
#include "shot/PlayerOffset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealtimeKit.h"
#include "tests/support/ToneMeasure.h"

namespace {

using testing_support::MeasuredFrequency;
using namespace Tarsel;

// One player's device: the round's managers, the online manager and voice chat as the game
// scene places them, on a room service and a voice service shared with the other devices.
struct VoiceDevice {
    VoiceDevice(engine::RealtimeHub& rooms, engine::RealtimeHub& voices, const std::string& nick)
        : peer(rooms, nick, nick + "-id") {
        // SceneObject::Create takes no world, so the objects have to be made inside this call to
        // land in this device's world.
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
            voice = &Scenes::AddVoiceChat(onlineObject);
            // The cast is unchecked: it holds only while AddVoiceChat installs a VoiceChatRealtime
            // as the backend.
            backend = static_cast<VoiceChatRealtime*>(voice->voiceChat.get());
            // Set before anything connects. Devices can hear each other only when they were given
            // the same voice hub.
            engine::VoiceClient::Of(*peer.world).UseHub(voices);
        });
    }
    template <class F>
    decltype(auto) In(F&& f) {
        return peer.In(std::forward<F>(f));
    }
    engine::RealtimeClient& client() { return peer.client(); }
    engine::VoiceClient& voiceClient() { return engine::VoiceClient::Of(*peer.world); }
    void Enable() {
        // Writes the stored setting directly instead of calling SetEnabled, so voice is allowed
        // but nothing is entered yet.
        In([&] { peer.world->prefs().SetInt("VoiceChatEnabled", 1); });
    }
    // An empty name means that the device is in no voice room.
    std::string VoiceRoom() {
        return In([&] { return backend->CurrentRoom(); });
    }

    // The pointers below lead into this peer's world and are valid only as long as it lives.
    golftest::RealtimePeer peer;
    GolfManager* gm = nullptr;
    OnlineManager* online = nullptr;
    VoiceChatManager* voice = nullptr;
    VoiceChatRealtime* backend = nullptr;
};

class VoiceChat : public ::testing::Test {
protected:
    // Advances the listed devices together; one that is left out stands still, so devices that
    // should talk to each other belong in the same call.
    void Step(std::initializer_list<VoiceDevice*> devices, int frames = 1) {
        std::vector<golftest::RealtimePeer*> peers;
        for (VoiceDevice* d : devices) {
            peers.push_back(&d->peer);
        }
        golftest::StepAll(peers, frames);
    }
    // Connected, in the club house's lobby when asked, then in the room of that name if any.
    void Place(VoiceDevice& d, bool lobby, const std::string& room) {
        d.In([&] { ASSERT_TRUE(d.client().Connect()); });
        // The connection has to be up before a lobby or room can be asked for, so each stage gets
        // two frames before the next.
        Step({&d}, 2);
        if (lobby) {
            d.In([&] { d.client().JoinLobby(d.online->clubHouseLobby); });
            Step({&d}, 2);
        }
        if (!room.empty()) {
            d.In([&] { d.client().CreateRoom(room, engine::RealtimeRoomOptions{}); });
            Step({&d}, 2);
        }
    }

    testing_support::LogCapture log;
    // The hubs belong to the fixture and the devices are locals of the test bodies, so the devices
    // are destroyed first and never outlive the hub they use.
    engine::RealtimeHub rooms;
    engine::RealtimeHub voices;
};

TEST_F(VoiceChat, TheVoiceRoomFollowsTheLobbyOrTheRoom) {
    struct Case {
        const char* what;
        // Never written and written as 0 are separate cases, because the default for a missing
        // preference must also be off.
        std::optional<int> enabled;  // none: never written
        bool connected;
        bool mainMenu;
        bool privateChat;
        bool lobby;
        std::string room;
        std::string voiceRoom;  // empty: none entered
    };
    const std::vector<Case> cases = {
        {"voice never switched on", std::nullopt, true, false, false, false, "Match-1", ""},
        {"voice off", 0, true, false, false, false, "Match-1", ""},
        {"no real-time connection", 1, false, false, false, false, "", ""},
        {"a match room", 1, true, false, false, false, "Match-1", "Match-1"},
        {"the club house's lobby", 1, true, true, false, true, "", "ClubHouse"},
        {"the lobby, with private chat", 1, true, true, true, true, "", ""},
        {"a room in the main menu", 1, true, true, false, false, "Match-1", "Match-1"},
        {"a room in the main menu, private", 1, true, true, true, false, "Match-1", "Match-1"},
        {"connected, nowhere", 1, true, false, false, false, "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The hubs outlive the cases, so each case gets a nick and a room name of its own. The
        // fourth case, for example, is P4 in Match-1-4.
        VoiceDevice d(rooms, voices, "P" + std::to_string(++n));
        d.In([&] {
            if (c.enabled) {
                d.peer.world->prefs().SetInt("VoiceChatEnabled", *c.enabled);
            }
            d.gm->mainMenu = c.mainMenu;
            d.voice->privateChat = c.privateChat;
        });
        if (c.connected) {
            Place(d, c.lobby, c.room.empty() ? "" : c.room + "-" + std::to_string(n));
        }
        // The lobby's voice room has a fixed name and an empty one means none, so neither gets the
        // case number.
        const std::string expected = c.voiceRoom.empty() || c.voiceRoom == "ClubHouse"
                                         ? c.voiceRoom
                                         : c.voiceRoom + "-" + std::to_string(n);
        // Place talks to the real-time client directly, so the voice manager is told by hand that
        // there is a room or lobby to follow.
        d.In([&] { d.voice->OnEnterRoom(); });
        Step({&d}, 4);
        EXPECT_EQ(d.VoiceRoom(), expected) << c.what;
        // With no room expected, the text searched for is just the opening of the log line, so
        // entering a room of any name would fail the case.
        EXPECT_EQ(log.Contains("Enter voice chat room " + expected), !expected.empty()) << c.what;
        EXPECT_EQ(d.In([&] { return d.voice->IsConnected(); }), !expected.empty()) << c.what;
        d.In([&] { d.voice->Disconnect(); });
        Step({&d}, 2);
        // The log is shared by the cases, and a line left over from one would satisfy or spoil the
        // next.
        log.Clear();
    }
}

TEST_F(VoiceChat, JoiningAMatchRoomEntersItsVoiceRoomAndLeavingItLeavesVoice) {
    VoiceDevice a(rooms, voices, "A");
    a.Enable();
    bool joined = false;
    a.In([&] {
        // OnEnterRoom is not called by this test: entering the voice room has to follow from the
        // join itself.
        a.online->TryJoinFriendsRoom(
            RoomProperties{2, "CODE"}, "CODE", "A B", true, [&] { joined = true; }, nullptr);
    });
    Step({&a}, 8);
    ASSERT_TRUE(joined);
    EXPECT_EQ(a.VoiceRoom(), "CODE-Room");
    EXPECT_EQ(voices.RoomPlayers("CODE-Room").size(), 1u);
    a.In([&] { a.online->LeaveRoom(); });
    Step({&a}, 4);
    EXPECT_EQ(a.VoiceRoom(), "");
    // Leaving the game room must also end the voice connection, not just the stay in the voice
    // room.
    EXPECT_FALSE(a.In([&] { return a.voiceClient().IsConnected(); }));
}

TEST_F(VoiceChat, ARoomNameWithBlanksIsEnteredTrimmedAndOnlyOnce) {
    VoiceDevice a(rooms, voices, "A");
    a.Enable();
    Place(a, false, "  Match-7 ");
    a.In([&] { a.voice->OnEnterRoom(); });
    Step({&a}, 4);
    EXPECT_EQ(a.VoiceRoom(), "Match-7");
    EXPECT_EQ(a.backend->roomName, "Match-7");
    // A second call for the room already entered must change nothing; the count of one log line
    // below shows it.
    a.In([&] { a.voice->OnEnterRoom(); });
    Step({&a}, 4);
    EXPECT_EQ(log.Count("VoiceChat EnterRoom: Match-7"), 1) << "the same room is not re-entered";
    EXPECT_EQ(voices.RoomPlayers("Match-7").size(), 1u);
    // The blanks must be gone before the name reaches the voice hub, or a second room would exist
    // under the untrimmed name.
    EXPECT_TRUE(voices.RoomPlayers("  Match-7 ").empty());
}

TEST_F(VoiceChat, ANewRoomLeavesTheOldVoiceRoomForTheNewOne) {
    VoiceDevice a(rooms, voices, "A");
    a.Enable();
    // Goes straight to the backend, so no game room or real-time connection is needed.
    a.In([&] { a.backend->EnterRoom("Old"); });
    Step({&a}, 4);
    ASSERT_EQ(a.VoiceRoom(), "Old");
    // There is no leave call in between: the backend itself has to leave Old before it can join
    // New.
    a.In([&] { a.backend->EnterRoom("New"); });
    Step({&a}, 4);
    EXPECT_EQ(a.VoiceRoom(), "New");
    EXPECT_TRUE(voices.RoomPlayers("Old").empty());
    EXPECT_TRUE(log.Contains("VoiceChat.OnLeftRoom"));
    EXPECT_TRUE(log.Contains("VoiceChat.OnJoinedRoom: New"));
    // Switched off: out of voice, and the preference says so.
    a.In([&] { a.voice->SetEnabled(false); });
    Step({&a}, 2);
    EXPECT_EQ(a.VoiceRoom(), "");
    EXPECT_FALSE(a.In([&] { return a.voice->IsEnabled(); }));
    EXPECT_TRUE(log.Contains("VoiceChat LeaveRoom"));
}

TEST_F(VoiceChat, AfterAPauseTheLastVoiceRoomIsEnteredAgainTwoSecondsAfterTheResume) {
    VoiceDevice a(rooms, voices, "A");
    a.Enable();
    a.In([&] { a.backend->EnterRoom("Match-9"); });
    Step({&a}, 4);
    ASSERT_EQ(a.VoiceRoom(), "Match-9");
    // The paused app loses its voice connection.
    a.In([&] {
        // The callback only reports the pause. The disconnect after it plays the loss of the
        // connection, which the test has to bring about itself.
        a.voice->OnApplicationPause(true);
        a.voiceClient().Disconnect();
    });
    Step({&a}, 2);
    ASSERT_EQ(a.VoiceRoom(), "");
    a.In([&] { a.voice->OnApplicationPause(false); });
    // 95 frames are 1.9 s, just short of the wait. The next 10 bring it to 2.1 s, which passes the
    // two seconds and leaves about five frames for the join.
    Step({&a}, 95);  // 1.9 s
    EXPECT_EQ(a.VoiceRoom(), "");
    Step({&a}, 10);
    EXPECT_EQ(a.VoiceRoom(), "Match-9");

    // Once voice was left there is nothing to go back to.
    a.In([&] { a.backend->LeaveRoom(); });
    Step({&a}, 2);
    a.In([&] { a.voice->OnApplicationPause(false); });
    Step({&a}, 150);
    EXPECT_EQ(a.VoiceRoom(), "");
}

TEST_F(VoiceChat, AToneSpokenIntoAsMicrophoneIsHeardFromBsSourceThroughOpus) {
    VoiceDevice a(rooms, voices, "A");
    VoiceDevice b(rooms, voices, "B");
    for (VoiceDevice* d : {&a, &b}) {
        // Enabled before the join, because the voice room is entered as part of joining and the
        // setting is looked at then.
        d->Enable();
        d->In([&] {
            d->online->TryJoinFriendsRoom(RoomProperties{2, "CODE"}, "CODE", "A B", true, nullptr,
                                          nullptr);
        });
        Step({&a, &b}, 8);
    }
    ASSERT_EQ(a.VoiceRoom(), "CODE-Room");
    ASSERT_EQ(b.VoiceRoom(), "CODE-Room");
    a.In([&] { a.voiceClient().SetMicrophone(engine::ScriptedMicrophone::Tone(523.0f, 0.4f)); });
    std::vector<float> heard;
    const engine::AudioClip* last = nullptr;
    for (int i = 0; i < 75; ++i) {
        Step({&a, &b});
        b.In([&] {
            for (engine::VoiceSpeaker* s : b.voiceClient().Speakers()) {
                // B must hear A alone, never a speaker for its own voice.
                ASSERT_EQ(s->nick, "A");
                const engine::AudioClip* clip = s->source ? s->source->clip.get() : nullptr;
                // The source keeps its clip until new sound arrives, so an unchanged pointer means
                // samples that were already taken; adding them again would distort the measured
                // tone.
                if (clip != nullptr && clip != last) {
                    last = clip;
                    heard.insert(heard.end(), clip->samples().begin(), clip->samples().end());
                }
            }
        });
    }
    // Stops the test here when too little was heard, which also keeps the skip of ten voice frames
    // below inside the vector.
    ASSERT_GT(heard.size(), static_cast<std::size_t>(60 * engine::kVoiceFrameSamples));
    // Drops the first ten voice frames, so the start of the stream does not disturb the
    // measurement.
    const std::vector<float> settled(heard.begin() + 10 * engine::kVoiceFrameSamples, heard.end());
    // Opus is lossy, so the samples cannot be compared one by one; the pitch has to survive within
    // 3 Hz.
    EXPECT_NEAR(MeasuredFrequency(settled, engine::kVoiceSampleRate), 523.0, 3.0);
}

TEST_F(VoiceChat, TheVoiceButtonShowsTheSettingAndWaitsWhileNotInteractable) {
    VoiceDevice a(rooms, voices, "A");
    a.In([&] {
        engine::SceneObject& object = engine::SceneObject::Create("VoiceButton");
        // Built while switched off, so that the texts and the player's setting are in place when
        // the activation below makes the button show its state.
        object.SetActive(false);
        auto& button = object.AddComponent<VoiceChatButton>();
        button.txtStatus = &engine::SceneObject::Create("Status").AddComponent<engine::Text>();
        button.txtUsersInChat = &engine::SceneObject::Create("Users").AddComponent<engine::Text>();
        button.txtError = &engine::SceneObject::Create("Error").AddComponent<engine::Text>();
        PlayerManager::instance()->GetPlayerData().VoiceChatEnabled = false;
        object.SetActive(true);
        EXPECT_EQ(button.txtStatus->text(), "VOICE CHAT DISABLED");
        EXPECT_EQ(button.txtUsersInChat->text(), "USERS IN CHAT: 0");
        EXPECT_FALSE(button.txtError->gameObject().activeSelf());
        button.OnEnableChatClick();
        EXPECT_EQ(button.txtStatus->text(), "VOICE CHAT ENABLED");
        // The button began from the player data, while the voice manager reads the preference, so
        // the click has to reach both sides.
        EXPECT_TRUE(a.voice->IsEnabled()) << "the click writes the preference";
        button.SetInteractable(false);
        EXPECT_EQ(button.txtStatus->text(), "PLEASE WAIT...");
        // Calls the handler directly, past any block on the button itself, so the handler has to
        // refuse the click on its own.
        button.OnEnableChatClick();
        EXPECT_TRUE(button.chatEnabled) << "no clicks while waiting";
        // The label has to come back from the kept setting, because the waiting text has
        // overwritten it.
        button.SetInteractable(true);
        EXPECT_EQ(button.txtStatus->text(), "VOICE CHAT ENABLED");
        button.ShowChatError("NO MICROPHONE");
        EXPECT_TRUE(button.txtError->gameObject().activeSelf());
        EXPECT_EQ(button.txtError->text(), "NO MICROPHONE");
    });
}

}  // namespace
