/*
 * Plays a two-player online match on two simulated devices joined through one realtime hub, and
 * checks how it copes with bad snapshots, returning players, saves, abandons and false seat
 * events. Each device has its own golf manager, turn manager, connection checker and notice
 * window. JoinAll must come first: it brings both players into one room and switches the round to
 * online. A test then acts on one device inside In(), advances both with Step(), and reads what
 * reached the other. A holds seat 0 and B seat 1 throughout.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/voice/VoiceClient.h"
#include "kits/ShotRig.h"
#include "online/AvatarBalls.h"
#include "online/ConnectionChecker.h"
#include "online/MessageManager.h"
#include "online/OnlineManager.h"
#include "online/UserMessage.h"
#include "online/VoiceChatManager.h"
#include "online/VoiceChatRealtime.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/OnlinePlayerAssembly.h"
#include "scenes/PlayerMessages.h"
#include "shot/BallState.h"
#include "shot/PlayerOffset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealtimeKit.h"

namespace {

using namespace Tarsel;
using engine::NetValue;
using engine::Vector3;

// A two-player online round whose seats can leave the game.
class TwoSeats : public golftest::StrokeLogic {
public:
    TwoSeats() {
        info.gameMode = GameMode::Online;
        info.numPlayers = 2;
        // Nine holes are numbered 0 to 8 from the game's side, so the snapshot test's hole 9 is
        // the first one past the end.
        info.numHoles = 9;
    }
    GameInfo* GetGameInfo() override { return &info; }
    bool IsInGame(int seat) override {
        // The range is tested before the cast, because seat -1 would turn into a huge unsigned
        // index. A seat outside 0 and 1 simply counts as not in the game.
        return seat >= 0 && seat < 2 && inGame[static_cast<std::size_t>(seat)];
    }
    // Goes from nick to seat through the turn manager and then to the overload above. Without a
    // turn manager the nick counts as out of the game.
    bool IsInGame(const std::string& nick) override {
        const TurnManager* turns = TurnManager::instance();
        return turns != nullptr && IsInGame(turns->GetPlayerTurnByNick(nick));
    }
    // Only clears the flag: the player's entry in the turn manager stays, and nothing in this
    // class sets the flag again. Seats out of range are ignored.
    void RemoveFromGame(int seat) override {
        if (seat >= 0 && seat < 2) {
            inGame[static_cast<std::size_t>(seat)] = false;
        }
    }
    GameInfo info;
    std::array<bool, 2> inGame{true, true};
};

// One player's device: the shot rig's tee, the online manager with its connection checker, and
// the notices' window as the game builds it.
struct Device {
    // The peer is built first because all the rest is created inside its In(), in that player's
    // own world. Ids are derived from the nick, so "A" becomes "A-id".
    Device(engine::RealtimeHub& hub, const std::string& nick) : peer(hub, nick, nick + "-id") {
        peer.In([&] {
            rig = std::make_unique<golftest::ShotRig>();
            auto seats = std::make_unique<TwoSeats>();
            // Taken before the move below, which leaves seats empty. The golf manager owns the
            // object from then on, and logic only observes it.
            logic = seats.get();
            rig->gm->gameLogic = std::move(seats);
            rig->logic = logic;
            // The device starts as an individual game although the seats' info already says
            // online; JoinAll changes the mode once both players are in the room.
            rig->gm->gameMode = GameMode::Individual;
            engine::SceneObject& onlineObject = engine::SceneObject::Create("Online");
            auto& players = onlineObject.AddComponent<PlayerManager>();
            players.GetPlayerData().Nick = nick;
            players.GetPlayerData().Userid = nick + "-id";
            online = &onlineObject.AddComponent<OnlineManager>();
            online->createAvatar = false;
            checker = &onlineObject.AddComponent<ConnectionChecker>();
            online->connectionChecker = checker;
            rig->gm->onlineManager = online;
            rig->turns->onlineManager = online;
            auto& balls = rig->turns->gameObject().AddComponent<AvatarBalls>();
            balls.gameBall = rig->ball;
            rig->turns->avatarBalls = &balls;
            messages = &Scenes::BuildPlayerMessages(onlineObject);
        });
    }
    // Runs the callable in this device's world and passes on what peer.In returns, so a test can
    // read a value out of it.
    template <class F>
    decltype(auto) In(F&& f) {
        return peer.In(std::forward<F>(f));
    }
    // Joins title and text as "NOTICE: B HAS LEFT THE GAME". A hidden window gives an empty
    // string, so comparing with "" checks that no notice is up.
    std::string Notice() {
        return In([&] {
            UserMessage& window = *messages->menuMessage;
            return window.gameObject().activeInHierarchy()
                       ? window.title->text() + ": " + window.message->text()
                       : std::string();
        });
    }

    // Declared before rig, so it is destroyed after it and the rig's objects go while their peer
    // still exists.
    golftest::RealtimePeer peer;
    std::unique_ptr<golftest::ShotRig> rig;
    // This and the pointers below own nothing; the constructor sets them to objects held by the
    // rig or by the scene.
    TwoSeats* logic = nullptr;
    OnlineManager* online = nullptr;
    ConnectionChecker* checker = nullptr;
    MessageManager* messages = nullptr;
};

class MatchResilience : public ::testing::Test {
protected:
    // Advances both devices together. An event raised on one is expected on the other only after a
    // call to this.
    void Step(int frames = 2) { golftest::StepAll({&a.peer, &b.peer}, frames); }
    // Lets A finish joining before B starts, so B becomes actor 2, the number that the seat event
    // test looks for in the log.
    void JoinAll() {
        for (Device* d : {&a, &b}) {
            bool joined = false;
            d->In([&] {
                d->online->TryJoinFriendsRoom(
                    RoomProperties{2, "CODE"}, "CODE", "A B", true, [&joined] { joined = true; },
                    nullptr);
            });
            // The callback sets joined while frames run, so the wait ends early on success and
            // gives up after 20 frames.
            for (int i = 0; i < 20 && !joined; ++i) {
                Step(1);
            }
            ASSERT_TRUE(joined);
        }
        Step(4);
        for (Device* d : {&a, &b}) {
            d->In([&] {
                // Each device has its own managers, so mode and turn are set on both. Seat 0 gives
                // A the turn in both views.
                d->rig->gm->gameMode = GameMode::Online;
                d->rig->turns->SetCurrentPlayerTurn(0);
            });
        }
    }

    // Declared before the devices, which are constructed with a reference to it, so it also
    // outlives them.
    engine::RealtimeHub hub;
    testing_support::LogCapture log;
    Device a{hub, "A"}, b{hub, "B"};
};

// Spoils one entry at a time in an otherwise good snapshot: entry 2 is the hole, entry 3 the
// in-game flags. The snapshot also carries a new ball position, so a receiver that applied the
// ball before checking the rest would be caught by B's ball moving.
TEST_F(MatchResilience, ASnapshotIsCheckedWholeBeforeAnyOfItIsApplied) {
    JoinAll();
    const Vector3 before = b.In([&] { return b.rig->ball->transform().position(); });
    struct Case {
        const char* what;
        int index;
        NetValue value;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a hole past the game's holes", 2, NetValue(std::int32_t{9}), "hole 9"},
        {"a hole before the first", 2, NetValue(std::int32_t{-1}), "hole -1"},
        {"in-game flags of three seats", 3,
         NetValue(NetValue::Array{NetValue(true), NetValue(true), NetValue(true)}),
         "Game status refused"},
    };
    for (const Case& c : cases) {
        a.In([&] {
            // Moves A's ball away from where B has it, so that applying any part of the position
            // would show.
            a.rig->RestBallAt(Vector3(3.0f, 0.02135f, 40.0f));
            NetValue::Array status = a.checker->SerializeGameStatus();
            status[static_cast<std::size_t>(c.index)] = c.value;
            a.peer.client().RaiseEvent(ConnectionChecker::eventGameStatus, NetValue(status));
        });
        Step(2);
        EXPECT_LT((b.In([&] { return b.rig->ball->transform().position(); }) - before).magnitude(),
                  1e-3f)
            << c.what;
        // The log runs on across the cases, so each one looks for a text of its own.
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
    // A sound one is taken.
    a.In([&] { a.checker->SendGameStatus(); });
    Step(2);
    // A's ball still lies where the last case put it, so B must now arrive at the same point. This
    // shows that the earlier snapshots were refused for their spoiled entry and not for the
    // position.
    EXPECT_LT(
        (b.In([&] { return b.rig->ball->transform().position(); }) - Vector3(3.0f, 0.02135f, 40.0f))
            .magnitude(),
        1e-3f);
}

TEST_F(MatchResilience, APlayerOfTheGameTakesHisSeatBackAndAStrangerIsTurnedAway) {
    JoinAll();
    const int bActor = b.In([&] { return b.peer.client().LocalActorNumber(); });
    a.In([&] {
        auto& seats = a.rig->turns->sortedPlayers;
        // Empties B's seat on A's device only; B itself stays connected, so its InRoom() can tell
        // whether A threw it out.
        seats[1].reset();
        engine::RealtimePlayer back;
        back.actorNumber = bActor;
        back.nickName = "B";
        // The callback is called by hand with B's nick, and the empty seat must be filled again
        // from it.
        a.checker->OnPlayerEnteredRoom(back);
        ASSERT_TRUE(seats[1].has_value());
        EXPECT_EQ(seats[1]->nick, "B");
    });
    Step(2);
    b.In([&] { EXPECT_TRUE(b.peer.client().InRoom()); });
    // The master closes the connection of whoever is not in the game.
    a.In([&] {
        engine::RealtimePlayer stranger;
        stranger.actorNumber = bActor;
        stranger.nickName = "Stranger";
        // The stranger carries B's actor number because there is no third device. Closing that
        // actor's connection therefore hits B, which makes the refusal visible in B's InRoom().
        a.checker->OnPlayerEnteredRoom(stranger);
    });
    Step(4);
    b.In([&] { EXPECT_FALSE(b.peer.client().InRoom()); });
}

TEST_F(MatchResilience, BackInTheRoomThePlayerTakesHisSeatAndTheRoomsVoice) {
    JoinAll();
    // Voice gets a hub of its own, apart from the one that carries the game.
    engine::RealtimeHub voices;
    VoiceChatRealtime* backend = nullptr;
    b.In([&] {
        VoiceChatManager& voice = Scenes::AddVoiceChat(b.online->gameObject());
        // The cast is unchecked and relies on AddVoiceChat having installed a VoiceChatRealtime.
        backend = static_cast<VoiceChatRealtime*>(voice.voiceChat.get());
        engine::VoiceClient::Of(*b.peer.world).UseHub(voices);
        b.peer.world->prefs().SetInt(VoiceChatManager::kEnabledKey, 1);
        // With A's seat emptied on B's device, a filled seat 0 afterwards has to come from
        // OnRejoinedRoom.
        b.rig->turns->sortedPlayers[0].reset();
        b.checker->OnRejoinedRoom();
        ASSERT_TRUE(b.rig->turns->sortedPlayers[0].has_value());
        EXPECT_EQ(b.rig->turns->sortedPlayers[0]->nick, "A");
    });
    // Joining the voice room takes some frames, so it is polled for up to 40. Its name is the game
    // room's "CODE" with "-Room" added, and the check after the loop turns a timeout into a
    // failure.
    for (int i = 0; i < 40 && b.In([&] { return backend->CurrentRoom(); }) != "CODE-Room"; ++i) {
        Step(1);
    }
    EXPECT_EQ(b.In([&] { return backend->CurrentRoom(); }), "CODE-Room");
}

// Abandoning takes B out of A's game at once, before A answers; the notice only informs, so it
// offers a single button.
TEST_F(MatchResilience, APlayerWhoAbandonsLeavesTheOthersGameWithANotice) {
    JoinAll();
    b.In([&] { b.checker->OnAbandonGame(); });
    Step(2);
    a.In([&] { EXPECT_FALSE(a.logic->IsInGame(1)); });
    EXPECT_EQ(a.Notice(), "NOTICE: B HAS LEFT THE GAME");
    a.In([&] {
        UserMessage& window = *a.messages->menuMessage;
        EXPECT_EQ(window.txtYes->text(), "CONTINUE");
        EXPECT_FALSE(window.btnNo->activeSelf());
        window.OnYesClicked();
    });
    EXPECT_EQ(a.Notice(), "");
}

// Unlike an abandoned game, a saved one leaves B's seat in play until A answers. The flag in
// savedPlayers records the save meanwhile.
TEST_F(MatchResilience, ASavedGameAsksTheOthersAndRemovingThePlayerDropsHisSeat) {
    JoinAll();
    b.In([&] { b.checker->OnSaveGame(); });
    Step(2);
    EXPECT_EQ(a.Notice(), "GAME SAVED: B HAS SAVED THE GAME AND EXITED");
    a.In([&] {
        EXPECT_TRUE(a.checker->savedPlayers[1]);
        EXPECT_TRUE(a.logic->IsInGame(1)) << "the answer decides";
        UserMessage& window = *a.messages->menuMessage;
        EXPECT_EQ(window.txtYes->text(), "SAVE AND EXIT");
        EXPECT_EQ(window.txtNo->text(), "REMOVE PLAYER");
        // The "no" button stands for removing the player here, and this answer is what drops seat
        // 1.
        window.OnNoClicked();
        EXPECT_FALSE(a.logic->IsInGame(1));
    });
}

TEST_F(MatchResilience, APlayerSpeaksForHisOwnSeatOnly) {
    JoinAll();
    b.In([&] {
        // A well-formed number, but seat 0 is A's while the sender sits in seat 1.
        b.peer.client().RaiseEvent(ConnectionChecker::eventPlayerQuitGame,
                                   NetValue(std::int32_t{0}));
        // B's own seat this time, but sent as text instead of a number, so it must not mark the
        // game as saved.
        b.peer.client().RaiseEvent(ConnectionChecker::eventPlayerSavedGame, NetValue("1"));
    });
    Step(2);
    a.In([&] {
        EXPECT_TRUE(a.logic->IsInGame(0));
        EXPECT_FALSE(a.checker->savedPlayers[1]);
    });
    EXPECT_EQ(a.Notice(), "");
    EXPECT_TRUE(log.Contains("Seat event from actor 2 dropped"));
}

}  // namespace
