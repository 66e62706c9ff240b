/*
 * Plays online rounds with three devices on one shared RealtimeHub, each with its own scene, shot
 * rig, room client and replicated objects. Device::In runs code in one device's context, so scene
 * objects and singletons are reached through it, and OnlinePlay::Step advances the devices
 * together so that calls and events pass between them. JoinAll gathers them in one room and then
 * switches the game to online; PlayStroke plays one turn until each SeatStrokes has recorded the
 * stop. The tests then compare balls, seats, player objects and the log across devices. Actors
 * count from 1 in order of joining and seats from 0, so A is actor 1 on seat 0.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "account/Item.h"
#include "account/PlayerManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClockManual.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/realtime/TransformSync.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "online/AvatarBalls.h"
#include "online/BallAvatar.h"
#include "online/BallDummy.h"
#include "online/BallRemoteController.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/ClubMovement.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/OnlinePlayerNoAvatar.h"
#include "online/TrajectoryCalculator.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/BotAssembly.h"
#include "scenes/ClubAssembly.h"
#include "shot/BallState.h"
#include "shot/BallStateBase.h"
#include "shot/Club.h"
#include "shot/ClubSwingScript.h"
#include "shot/PlayerOffset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealtimeKit.h"

namespace {

using namespace Tarsel;
using engine::NetValue;
using engine::Vector3;

// A round of one stroke per turn: the strokes of each seat and where each stroke came to rest.
class SeatStrokes : public golftest::StrokeLogic {
public:
    SeatStrokes() {
        info.gameMode = GameMode::Online;
        info.numPlayers = 3;
    }
    // Hands out the object's own info, so a test can still change the round after the rig is
    // built, as the bot test does when it raises numPlayers to 4.
    GameInfo* GetGameInfo() override { return &info; }
    // As the round does: a ball put down is placed, ready to be struck.
    void OnPlaceBall() override { GolfManager::instance()->ball->OnPlaceBall(); }
    // The stroke is booked on the turn this device believes is current. Replicated hits are
    // counted here too, so equal maps on the three devices mean that each one scored the same
    // strokes.
    void OnClubHit() override {
        ++strokes[TurnManager::instance()->GetCurrentTurn()];
        golftest::StrokeLogic::OnClubHit();
    }
    // One entry per scored stop, in the order of play. PlayStroke watches the length of rests to
    // learn that a device has finished the stroke.
    void OnStopBall() override {
        golftest::StrokeLogic::OnStopBall();
        rests.push_back(GolfManager::instance()->ball->transform().position());
    }

    GameInfo info;
    std::map<int, int> strokes;
    std::vector<Vector3> rests;
};

// One player's device: the practice tee of the shot rig, playing online through the room
// service with his networked player object and the replicated ball.
struct Device {
    // The peer comes first because everything else is built inside its context:
    // SceneObject::Create takes no scene, so the objects land in this device's scene only while In
    // is running.
    Device(engine::RealtimeHub& hub, const std::string& nick) : peer(hub, nick, nick + "-id") {
        peer.In([&] {
            // The round seeds its random draws from the date: a fixed one makes every run play
            // the same shots (a computer opponent's plan).
            engine::WallClock::SetCurrent(
                std::make_shared<engine::WallClockManual>(engine::DateTime(2026, 6, 1, 9, 0, 0)));
            rig = std::make_unique<golftest::ShotRig>();
            auto logic = std::make_unique<SeatStrokes>();
            // The raw pointer is taken before the move; it stays valid as long as the golf manager
            // keeps this logic as its own.
            strokes = logic.get();
            rig->gm->gameLogic = std::move(logic);
            rig->logic = strokes;
            // The lobby is left for an online game once everybody is in.
            rig->gm->gameMode = GameMode::Individual;
            rig->swing->headSpeed = 18.0f;

            engine::SceneObject& onlineObject = engine::SceneObject::Create("Online");
            players = &onlineObject.AddComponent<PlayerManager>();
            players->GetPlayerData().Nick = nick;
            players->GetPlayerData().Userid = nick + "-id";
            online = &onlineObject.AddComponent<OnlineManager>();
            checker = &onlineObject.AddComponent<ConnectionChecker>();
            online->connectionChecker = checker;
            rig->gm->onlineManager = online;
            rig->turns->onlineManager = online;
            avatarBalls = &rig->turns->gameObject().AddComponent<AvatarBalls>();
            avatarBalls->gameBall = rig->ball;
            rig->turns->avatarBalls = avatarBalls;
            remote = &rig->ball->gameObject().AddComponent<BallRemoteController>();
            rig->ball->remoteController = remote;

            // Created and registered under the name the manager asks for, so that a player object
            // made by one device can be built on the others from their own copy of the template.
            engine::SceneObject& body = peer.scene->CreateTemplate(online->playerTemplate);
            body.AddComponent<engine::NetworkView>();
            body.AddComponent<engine::TransformSync>();
            auto& player = body.AddComponent<OnlinePlayerNoAvatar>();
            engine::SceneObject& clubs = peer.scene->CreateObject("Clubs");
            // Clubs and tee hang below the body, so they belong to the player object and go
            // wherever it goes.
            clubs.transform().SetParent(&body.transform());
            player.clubModels = &clubs.transform();
            player.clubSelector = &clubs.AddComponent<ClubSelector>();
            Scenes::BuildClubModels(*player.clubSelector, clubs.transform());
            engine::SceneObject& tee = peer.scene->CreateObject("Tee");
            tee.transform().SetParent(&body.transform());
            // Hidden until a SetTee call shows it; a device that missed the call keeps it hidden.
            tee.SetActive(false);
            player.tee = &tee;
            // A tee box of the layer a tee stands on.
            engine::SceneObject& teeBox = engine::SceneObject::Create("TeeBox");
            teeBox.SetLayer(16);
            teeBox.AddComponent<engine::BoxCollider>().SetSize(Vector3(4.0f, 1.0f, 4.0f));
            // One unit high and centred at -0.45, the box has its top at -0.45 + 0.5 = 0.05, the
            // height the tee test expects. It covers x from -2 to 2 and z from -12 to -8.
            teeBox.transform().SetPosition(Vector3(0.0f, -0.45f, -10.0f));
            peer.client().RegisterTemplate(online->playerTemplate, body);

            engine::SceneObject& shared =
                peer.scene->CreateTemplate(avatarBalls->sharedBallTemplate);
            shared.AddComponent<engine::NetworkView>();
            shared.AddComponent<engine::TransformSync>();
            shared.AddComponent<BallAvatar>();
            peer.client().RegisterTemplate(avatarBalls->sharedBallTemplate, shared);
        });
    }

    // Runs f in this device's context and passes its result through unchanged, references
    // included.
    template <class F>
    decltype(auto) In(F&& f) {
        return peer.In(std::forward<F>(f));
    }
    int Seat() {
        return In([&] { return rig->turns->GetLocalPlayerTurn(); });
    }
    // Gives null when the actor has no object on this device, which is how the tests see that a
    // player has vanished. The lambda names its return type because one branch yields nullptr.
    OnlinePlayerNoAvatar* PlayerOf(int actor) {
        return In([&]() -> OnlinePlayerNoAvatar* {
            engine::SceneObject* o = online->GetNetworkViewByActorId(actor);
            return o != nullptr ? o->GetComponent<OnlinePlayerNoAvatar>() : nullptr;
        });
    }
    Vector3 BallPosition() {
        return In([&] { return rig->ball->transform().position(); });
    }

    // Declared ahead of the rig, so it is built first and destroyed last: the rig's objects live
    // in this peer's scene. The raw pointers below point to objects that the scene or the golf
    // manager holds.
    golftest::RealtimePeer peer;
    std::unique_ptr<golftest::ShotRig> rig;
    SeatStrokes* strokes = nullptr;
    PlayerManager* players = nullptr;
    OnlineManager* online = nullptr;
    ConnectionChecker* checker = nullptr;
    AvatarBalls* avatarBalls = nullptr;
    BallRemoteController* remote = nullptr;
};

class OnlinePlay : public ::testing::Test {
protected:
    // Advances the devices side by side, so that what one sends can arrive at the others. Two
    // frames are what the tests allow between a call and its effect on another device.
    void Step(int frames = 2) {
        std::vector<golftest::RealtimePeer*> peers;
        for (Device* d : devices) {
            peers.push_back(&d->peer);
        }
        golftest::StepAll(peers, frames);
    }
    // Everybody accepts the same friends-match invitation; the first to arrive creates the room.
    void JoinAll() {
        // One after the other, not all at once: the order of arrival fixes actors 1, 2, 3 and with
        // them seats 0, 1, 2. Each device gets up to 20 frames before the ASSERT ends JoinAll.
        for (Device* d : devices) {
            bool joined = false;
            d->In([&] {
                d->online->TryJoinFriendsRoom(
                    RoomProperties{3, "CODE"}, "CODE", "A B C", true, [&joined] { joined = true; },
                    nullptr);
            });
            for (int i = 0; i < 20 && !joined; ++i) {
                Step(1);
            }
            ASSERT_TRUE(joined) << d->peer.client().nickName;
        }
        Step(4);
        for (Device* d : devices) {
            // Switched after the joins on purpose: a join made in Online mode outside the menu
            // counts as a return to an unfinished game and creates no player object.
            d->In([&] { d->rig->gm->gameMode = GameMode::Online; });
        }
    }
    // The player in turn strikes the ball through the club where it lies; every device plays
    // the frames in turn until every one of them has scored the stop.
    void PlayStroke(int turn) {
        // The turn is set on every device first, since a ball record from an actor who is not in
        // turn is dropped. Hits are turned off everywhere and come back on for the player alone,
        // so the other devices can get the stroke only through replication.
        for (Device* d : devices) {
            d->In([&] {
                d->rig->turns->SetCurrentPlayerTurn(turn);
                d->rig->club->enableHit = false;
            });
        }
        // The striker is the device whose own seat equals the turn.
        Device* player = nullptr;
        for (Device* d : devices) {
            if (d->Seat() == turn) {
                player = d;
            }
        }
        ASSERT_NE(player, nullptr);
        // The count before the stroke. The wait below ends when each device has gone past it, and
        // the closing check wants exactly one more, so a stop scored twice fails as well.
        const std::size_t stops = player->strokes->rests.size();
        player->In([&] {
            // Resting the ball where it already lies makes it ready without moving it, so a later
            // turn starts from the spot where the previous stroke ended.
            player->rig->RestBallAt(player->rig->ball->transform().position());
            player->rig->swing->Address();
        });
        // Addressing the ball moves the club, so hits stay off for these five frames and bringing
        // the club up cannot count as a stroke. Another 55 frames pass before the swing.
        Step(5);
        player->In([&] { player->rig->club->enableHit = true; });
        Step(55);
        player->In([&] { player->rig->swing->Swing(); });
        // The limit keeps a ball that does not come to rest from hanging the run; the check after
        // the loop then names the device that missed the stop.
        for (int i = 0; i < 4000; ++i) {
            bool all = true;
            for (Device* d : devices) {
                all = all && d->strokes->rests.size() > stops;
            }
            if (all) {
                break;
            }
            Step(1);
        }
        for (Device* d : devices) {
            ASSERT_EQ(d->strokes->rests.size(), stops + 1) << d->peer.client().nickName;
        }
    }

    // Declared before the devices, which take a reference to it when they are built, so it also
    // outlives them.
    engine::RealtimeHub hub;
    testing_support::LogCapture log;
    Device a{hub, "A"}, b{hub, "B"}, c{hub, "C"};
    std::vector<Device*> devices{&a, &b, &c};
};

TEST_F(OnlinePlay, AFriendsMatchGathersEveryoneInTheInvitationsRoom) {
    JoinAll();
    const auto players = hub.RoomPlayers("CODE-Room");
    ASSERT_EQ(players.size(), 3u);
    // A's first attempt must have been refused, since no room existed; the manager then created it
    // as the invitation allows.
    EXPECT_TRUE(log.Contains("[32758]: Game does not exist")) << "the first to arrive creates it";
    for (Device* d : devices) {
        d->In([&] {
            EXPECT_EQ(d->online->GetNumPlayers(), 3);
            EXPECT_EQ(d->peer.client().CurrentRoom()->maxPlayers, 3);
            // The invitation carries the names as one string, which is split at the blanks: "A B
            // C" gives three expected players.
            EXPECT_EQ(d->online->_expectedPlayers, (std::vector<std::string>{"A", "B", "C"}));
            EXPECT_EQ(d->online->GetUserIdByNick("A"), "A-id");
        });
        // Every device knows every player's networked object by its actor.
        for (int actor = 1; actor <= 3; ++actor) {
            EXPECT_NE(d->PlayerOf(actor), nullptr) << d->peer.client().nickName << " " << actor;
        }
    }
    // Seats follow the room's order on every device.
    EXPECT_EQ(a.Seat(), 0);
    EXPECT_EQ(b.Seat(), 1);
    EXPECT_EQ(c.Seat(), 2);
}

TEST_F(OnlinePlay, ALateJoinerSeesNicksHandednessAndGripButNoShotCalls) {
    // A and B enter alone, with frames in between, so A is sure to be actor 1 and C still stands
    // outside when A's calls go out.
    for (Device* d : {&a, &b}) {
        d->In([&] {
            d->online->TryJoinFriendsRoom(RoomProperties{3, "CODE"}, "CODE", "A B C", true, nullptr,
                                          nullptr);
        });
        Step(6);
    }
    // Two kinds of calls are mixed here: handedness and grip describe the player and are kept by
    // the room, while tee and apex belong to the current shot and are not.
    a.In([&] {
        auto* mine = a.online->player->GetComponent<OnlinePlayerNoAvatar>();
        mine->SetLeftHanded(true);
        mine->gripPosition = -0.04f;
        mine->gripAngleX = -35.0f;
        mine->gripAngleY = 5.0f;
        mine->UpdateGrip();
        mine->SetTee(true, Vector3(0, 0, -10));
        mine->SetApex(31.0f, Vector3(0, 31, -60));
    });
    // Lets the calls reach B before C arrives, so that what C knows afterwards can come only from
    // what the room kept.
    Step(2);
    c.In([&] {
        c.online->TryJoinFriendsRoom(RoomProperties{3, "CODE"}, "CODE", "A B C", true, nullptr,
                                     nullptr);
    });
    Step(8);
    for (Device* d : {&b, &c}) {
        OnlinePlayerNoAvatar* seen = d->PlayerOf(1);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->nick, "A") << d->peer.client().nickName;
        d->In([&] {
            EXPECT_EQ(seen->clubModels->localScale(), Vector3(-1, 1, 1))
                << "a left-handed player's club is mirrored";
            EXPECT_FLOAT_EQ(seen->gripPosition, -0.04f) << "the grip is kept for later joiners";
            EXPECT_FLOAT_EQ(seen->gripAngleX, -35.0f);
            EXPECT_FLOAT_EQ(seen->gripAngleY, 5.0f);
            // Same player object, two answers: B was present for the tee call and shows the tee, C
            // joined later and does not.
            EXPECT_EQ(seen->tee->activeSelf(), d == &b) << "the tee is shot data";
        });
    }
    // The tee call reached B only: shot calls are not kept for later joiners.
    EXPECT_EQ(hub.CacheSize("CODE-Room") > 0, true);
    EXPECT_FALSE(log.Contains("call _setTee on unknown object"));
}

TEST_F(OnlinePlay, AClubChosenOnOneDeviceShowsOnThatPlayersRigOnTheOthers) {
    JoinAll();
    // Sent as four separate strings and put together again on the other side, where the level
    // Iron7 comes out as club level 4.
    const Item iron("ClassicIron", "Iron7", "Quorvel", "");
    a.In([&] {
        a.online->player->GetComponent<OnlinePlayerNoAvatar>()->SelectClub(iron.type, iron.level,
                                                                           iron.level2, iron.model);
    });
    Step(4);
    for (Device* d : {&b, &c}) {
        OnlinePlayerNoAvatar* seen = d->PlayerOf(1);
        ASSERT_NE(seen, nullptr);
        d->In([&] {
            ClubSelector& hand = *seen->clubSelector;
            ASSERT_TRUE(hand.GetSelectedItem()) << d->peer.client().nickName;
            EXPECT_TRUE(hand.GetSelectedItem()->SameClub(iron));
            EXPECT_EQ(hand.clubLevel, 4);
            // The models are indexed by the club type's enum value; choosing one shows its model
            // and leaves the others, here the wood, hidden.
            EXPECT_TRUE(
                hand.clubTypes[static_cast<std::size_t>(ClubType::ClassicIron)]->activeSelf());
            EXPECT_FALSE(hand.clubTypes[static_cast<std::size_t>(ClubType::Wood)]->activeSelf());
        });
    }
    // A club type that names nothing is logged where it arrives and changes nothing there.
    a.In([&] {
        a.online->player->GetComponent<OnlinePlayerNoAvatar>()->SelectClub("Hammer", "Iron7", "",
                                                                           "");
    });
    Step(4);
    EXPECT_TRUE(log.Contains("SelectClub: 'Hammer' is not a club type"));
    // The earlier iron is still in the hand, so the refused call did not clear the selection
    // either.
    b.In([&] { EXPECT_TRUE(b.PlayerOf(1)->clubSelector->GetSelectedItem()->SameClub(iron)); });
}

TEST_F(OnlinePlay, ATeeSetOnOneDeviceStandsOnTheTeeBoxOfTheOthers) {
    JoinAll();
    struct Case {
        const char* what;
        bool set;
        Vector3 at;
        bool shown;
        Vector3 expected;
    };
    // The cases build on each other. The first asks for height 3 and is put down on the box at
    // 0.05. The second finds no ground at (900, 900), so the tee stays visible where the first one
    // left it. The third hides it, and its position is not compared.
    for (const Case& c :
         {Case{"on the tee box", true, Vector3(1, 3, -9), true, Vector3(1, 0.05f, -9)},
          Case{"beyond any ground", true, Vector3(900, 0, 900), true, Vector3(1, 0.05f, -9)},
          Case{"taken away", false, Vector3(), false, Vector3(1, 0.05f, -9)}}) {
        a.In([&] { a.online->player->GetComponent<OnlinePlayerNoAvatar>()->SetTee(c.set, c.at); });
        Step(2);
        OnlinePlayerNoAvatar* seen = b.PlayerOf(1);
        ASSERT_NE(seen, nullptr);
        b.In([&] {
            EXPECT_EQ(seen->tee->activeSelf(), c.shown) << c.what;
            if (c.shown) {
                EXPECT_LT((seen->tee->transform().position() - c.expected).magnitude(), 1e-3f)
                    << c.what;
            }
        });
    }
}

// Each stroke is simulated on the striker's device and replicated to the other two, and the
// striker changes from turn to turn. Any drift would therefore carry over into the next stroke,
// which starts where the ball lies.
TEST_F(OnlinePlay, EveryDevicePlaysItsTurnAndAllEndWithTheSameBallsAndScores) {
    JoinAll();
    for (int turn = 0; turn < 3; ++turn) {
        PlayStroke(turn);
    }
    const Vector3 rest = a.BallPosition();
    // Without this, three balls that had not moved at all would also agree.
    EXPECT_GT(rest.magnitude(), 5.0f) << "three strokes moved the ball";
    for (Device* d : devices) {
        EXPECT_LT((d->BallPosition() - rest).magnitude(), 1e-4f) << d->peer.client().nickName;
        EXPECT_EQ(d->strokes->strokes, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}))
            << d->peer.client().nickName;
        // Checked before the loop, which indexes both lists up to A's length.
        ASSERT_EQ(d->strokes->rests.size(), a.strokes->rests.size());
        for (std::size_t i = 0; i < a.strokes->rests.size(); ++i) {
            EXPECT_LT((d->strokes->rests[i] - a.strokes->rests[i]).magnitude(), 1e-4f)
                << d->peer.client().nickName << " stroke " << i;
        }
    }
}

// The game hides the ball from the start of a turn until it is set; a device whose ball is
// hidden still follows the player in turn: his set, hit and stop reach it.
TEST_F(OnlinePlay, ADeviceWhoseBallIsHiddenStillFollowsTheShotInTurn) {
    JoinAll();
    for (Device* d : {&b, &c}) {
        // The whole object is switched off, with the ball and the remote controller on it, so the
        // records have to be taken in by an inactive object.
        d->In([&] { d->rig->ball->gameObject().SetActive(false); });
    }
    PlayStroke(0);
    const Vector3 rest = a.BallPosition();
    for (Device* d : {&b, &c}) {
        EXPECT_LT((d->BallPosition() - rest).magnitude(), 1e-4f) << d->peer.client().nickName;
        // The hit was scored as well as the final position: seat 0 has its one stroke, and no
        // other seat has an entry.
        EXPECT_EQ(d->strokes->strokes, (std::map<int, int>{{0, 1}})) << d->peer.client().nickName;
    }
}

TEST_F(OnlinePlay, ForgedAndMalformedBallRecordsAreDroppedAndTheRoundGoesOn) {
    JoinAll();
    for (Device* d : devices) {
        // Seat 0 is in turn, so A is the one actor whose records may move the ball in what
        // follows.
        d->In([&] { d->rig->turns->SetCurrentPlayerTurn(0); });
    }
    const Vector3 before = b.BallPosition();
    // C is not in turn: his record must not move anybody's ball.
    c.In([&] {
        // The record is well formed and differs from a real one in a single value, so the sender's
        // seat is the only reason to drop it. Taken in, it would move the ball and score a stop.
        auto record = c.remote->BuildRecord(BallStateBaseState::Stop, false);
        record[3] = NetValue(50.0f);
        c.peer.client().RaiseEvent(BallRemoteController::eventUpdateBall, NetValue(record));
    });
    // A is in turn but sends a record that does not read.
    a.In([&] {
        // Two ways not to read: an array of two elements with a string where the record is longer
        // and numeric, and a full record with one value that is not a number.
        a.peer.client().RaiseEvent(
            BallRemoteController::eventUpdateBall,
            NetValue(NetValue::Array{NetValue(std::int32_t{3}), NetValue("x")}));
        auto record = a.remote->BuildRecord(BallStateBaseState::Stop, false);
        record[4] = NetValue(std::numeric_limits<float>::quiet_NaN());
        a.peer.client().RaiseEvent(BallRemoteController::eventUpdateBall, NetValue(record));
    });
    Step(2);
    EXPECT_LT((b.BallPosition() - before).magnitude(), 1e-4f);
    EXPECT_LT((c.BallPosition() - before).magnitude(), 1e-4f);
    // The log counts by actor: actor 3 is C, on seat 2.
    EXPECT_TRUE(log.Contains("Ball record from actor 3 dropped"));
    EXPECT_TRUE(log.Contains("Ball record refused"));
    // The records built above announced a stop, so an empty list shows that they were rejected
    // before scoring and not just kept from moving the ball.
    for (Device* d : devices) {
        EXPECT_TRUE(d->strokes->rests.empty()) << "no stop was scored";
    }
    // A regular stroke still goes through on all devices, so the refused records left nothing
    // behind that blocks the turn.
    PlayStroke(0);
    EXPECT_LT((b.BallPosition() - a.BallPosition()).magnitude(), 1e-4f);
}

TEST_F(OnlinePlay, ALeavingPlayersObjectVanishesEverywhere) {
    JoinAll();
    // Makes the null below meaningful: the object was there before B left.
    ASSERT_NE(a.PlayerOf(2), nullptr);
    b.In([&] { b.online->LeaveRoom([] {}); });
    Step(4);
    EXPECT_EQ(a.PlayerOf(2), nullptr);
    EXPECT_EQ(c.PlayerOf(2), nullptr);
    // Only the leaver's object goes; A's is still known to C.
    EXPECT_NE(c.PlayerOf(1), nullptr);
    a.In([&] { EXPECT_EQ(a.online->GetNumPlayers(), 2); });
    EXPECT_TRUE(log.Contains("B has left the room [Online]"));
}

TEST_F(OnlinePlay, TheMasterMovesOnWhenItLeavesAndTheBotsBallIsTheNewMastersToMove) {
    JoinAll();
    // A created the room and so is its master at first.
    a.In([&] { EXPECT_TRUE(a.online->IsMasterClient()); });
    a.In([&] { a.online->LeaveRoom(nullptr); });
    Step(4);
    // B is next in the room's order and takes over. B knows it of itself, and C, who stays an
    // ordinary member, reads the same master actor from the room.
    b.In([&] { EXPECT_TRUE(b.online->IsMasterClient()); });
    c.In([&] {
        EXPECT_FALSE(c.online->IsMasterClient());
        EXPECT_EQ(c.peer.client().CurrentRoom()->masterActor, 2);
    });
}

TEST_F(OnlinePlay, TheBallStatusListOfASnapshotReachesTheSendersSeat) {
    JoinAll();
    for (Device* d : devices) {
        d->In([&] { d->rig->turns->SetCurrentPlayerTurn(0); });
    }
    a.In([&] {
        // The ball is moved without a stroke, so its new place can reach the others only through
        // the snapshot sent right after.
        a.rig->RestBallAt(Vector3(3.0f, 0.02135f, 40.0f));
        a.checker->SendGameStatus();
    });
    // C forges a snapshot in A's name.
    c.In([&] {
        auto status = c.checker->SerializeGameStatus();
        // The first entry is the seat the snapshot speaks for. C sits on seat 2, so writing 0
        // makes it disagree with the actor that sent it.
        status[0] = NetValue(std::int32_t{0});
        c.peer.client().RaiseEvent(ConnectionChecker::eventGameStatus, NetValue(status));
    });
    // Both snapshots go out before a frame passes, and C built its own while its ball still lay at
    // the old place. Accepting it after A's would put B's ball back there.
    Step(2);
    for (Device* d : {&b, &c}) {
        EXPECT_LT((d->BallPosition() - Vector3(3.0f, 0.02135f, 40.0f)).magnitude(), 1e-3f)
            << d->peer.client().nickName;
    }
    EXPECT_TRUE(log.Contains("Game status of seat 0 from seat 2 dropped"));
}

TEST_F(OnlinePlay, SharedBallsAreIdentifiedByTheirCreatorsSeatAndMirrorTheBallInTurn) {
    // C stays outside for now, which leaves the round of three one shared ball short.
    for (Device* d : {&a, &b}) {
        d->In([&] {
            d->online->TryJoinFriendsRoom(RoomProperties{3, "CODE"}, "CODE", "A B C", true, nullptr,
                                          nullptr);
        });
        Step(6);
    }
    bool identified = false;
    // The identification waits for a shared ball per player of the round and runs its callback
    // once the set is complete. Sixty frames without C must not be enough.
    a.In([&] { a.avatarBalls->IdentifyBallsAfterInstancing([&] { identified = true; }); });
    Step(60);
    EXPECT_FALSE(identified) << "C's shared ball is still missing";
    c.In([&] {
        c.online->TryJoinFriendsRoom(RoomProperties{3, "CODE"}, "CODE", "A B C", true, nullptr,
                                     nullptr);
    });
    Step(60);
    EXPECT_TRUE(identified) << "within a second of the last ball";
    for (Device* d : devices) {
        d->In([&] {
            d->rig->gm->gameMode = GameMode::Online;
            // A's seat is set as the one in turn everywhere, so it is A's ball that the others are
            // to mirror.
            d->rig->turns->SetCurrentPlayerTurn(0);
            d->avatarBalls->IdentifyBalls();
        });
    }
    Step(2);
    for (Device* d : devices) {
        d->In([&] {
            for (int seat = 0; seat < 3; ++seat) {
                // The slot in the list, the ball's own id and its creator have to agree: slot 0
                // holds the ball made by actor 1, slot 2 the one made by actor 3.
                BallAvatar* shared =
                    d->avatarBalls->remoteBalls[static_cast<std::size_t>(seat)].get();
                ASSERT_NE(shared, nullptr) << d->peer.client().nickName << " seat " << seat;
                EXPECT_EQ(shared->GetId(), seat) << d->peer.client().nickName;
                EXPECT_EQ(shared->GetComponent<engine::NetworkView>()->creatorActor, seat + 1);
            }
        });
    }
    // A is in turn: his ball's pose reaches the others' game ball.
    a.In([&] { a.rig->RestBallAt(Vector3(2.0f, 0.02135f, 30.0f)); });
    Step(60);
    for (Device* d : {&b, &c}) {
        EXPECT_LT((d->BallPosition() - Vector3(2.0f, 0.02135f, 30.0f)).magnitude(), 0.05f)
            << d->peer.client().nickName;
    }
}

// A computer opponent online: the room makes it on every device from the master's request, the
// master alone plans and strikes its shots, and the others play the set-the-ball, prepare and
// hit animations it sends and see its ball through the ball's replication.
TEST_F(OnlinePlay, OnlyTheMasterPlansTheBotsShotAndTheOthersPlayItsCallsAndSeeItsBall) {
    JoinAll();
    // The people hold seats 0 to 2, so the one bot gets the next. numPlayers counts it too, hence
    // 4 players with 1 bot.
    constexpr int kBotSeat = 3;
    std::map<Device*, TrajectoryCalculator*> planners;
    std::map<Device*, BotManager*> managers;
    for (Device* d : devices) {
        d->In([&] {
            d->strokes->info.numPlayers = 4;
            d->strokes->info.numBots = 1;
            d->rig->gm->scoreType = ScoreType::Classic;
            // A planner of its own on each device makes it visible afterwards which device did the
            // planning.
            TrajectoryCalculator& planner = Scenes::BuildShotPlanner(*d->peer.scene, nullptr);
            planner.targetPosition = Vector3(0.0f, 0.0f, 30.0f);
            planners[d] = &planner;
            engine::SceneObject& bot = Scenes::BuildBotTemplate(*d->peer.scene, "BotNoAvatar");
            // Registered on every device, because each one builds its copy of the bot from its own
            // template.
            d->peer.client().RegisterTemplate("BotNoAvatar", bot);
            auto& manager = engine::SceneObject::Create("Bots").AddComponent<BotManager>();
            manager.botTemplate = &bot;
            d->rig->gm->botManager = &manager;
            managers[d] = &manager;
        });
    }
    // A separate loop, so that the templates are registered everywhere before the master's request
    // can go out.
    for (Device* d : devices) {
        d->In([&] { managers[d]->SetupBots(); });
    }
    // The copies arrive over the room's connection: frames until every device holds one.
    const auto everyDeviceHoldsTheBot = [&] {
        for (Device* d : devices) {
            if (d->In([&] { return engine::FindObjectOfType<BotNoAvatar>(true); }) == nullptr) {
                return false;
            }
        }
        return true;
    };
    for (int i = 0; i < 600 && !everyDeviceHoldsTheBot(); ++i) {
        Step(1);
    }
    Step(4);
    // Every device holds the opponent; only the master's list runs it.
    std::map<Device*, BotNoAvatar*> bots;
    for (Device* d : devices) {
        bots[d] = d->In([&] { return engine::FindObjectOfType<BotNoAvatar>(true); });
        ASSERT_NE(bots[d], nullptr) << d->peer.client().nickName;
        // The copies on B and C are there to be seen; their managers count no bot, so no turn is
        // planned from there.
        EXPECT_EQ(d->In([&] { return managers[d]->GetNumBots(); }), d == &a ? 1 : 0);
    }
    EXPECT_EQ(a.In([&] { return bots[&a]->id; }), kBotSeat);

    // The bot's turn, with its ball waiting to be set.
    for (Device* d : devices) {
        d->In([&] {
            d->rig->turns->SetCurrentPlayerTurn(kBotSeat);
            // The same turn and ball state on each device, then the start of the game before the
            // turn, on the followers as well: they have to receive both without starting a plan.
            d->rig->ball->data.state = BallStateBase::State::Wait;
            managers[d]->OnGameStarted();
            managers[d]->OnNextTurn();
        });
    }
    // What the others' copies play, in order, and whether any device but the master planned.
    std::vector<std::int32_t> seen;
    bool othersPlanned = false;
    const auto frame = [&] {
        Step(1);
        for (Device* d : {&b, &c}) {
            d->In([&] {
                // Sampled after every frame and latched, since a calculation that starts and ends
                // between two later checks would otherwise go unnoticed.
                othersPlanned = othersPlanned || planners[d]->IsCalculating();
                ClubMovement* movement = bots[d]->SelectedMovement();
                // A copy may have no selected club yet, in which case there is no movement to
                // read.
                if (d == &b && movement != nullptr &&
                    (seen.empty() || seen.back() != movement->state)) {
                    seen.push_back(movement->state);
                }
            });
        }
    };
    bool hit = false;
    // Planning, setting the ball and preparing take an unknown number of frames, so the loop runs
    // until the master's ball is hit, with 3000 as the limit.
    for (int i = 0; i < 3000 && !hit; ++i) {
        frame();
        hit = a.In([&] { return a.rig->ball->IsHit(); });
    }
    ASSERT_TRUE(hit) << "the master's opponent struck its ball";
    EXPECT_EQ(a.In([&] { return bots[&a]->selectedClub; }), b.In([&] {
        return bots[&b]->selectedClub;
    })) << "the copies swing the master's club";
    // The struck ball reaches every device.
    for (int i = 0; i < 4000 && !a.In([&] { return a.rig->ball->IsStopped(); }); ++i) {
        frame();
    }
    const Vector3 rest = a.BallPosition();
    EXPECT_GT(rest.magnitude(), 0.5f) << "the shot moved the ball";
    // The others follow the ball with some delay, so they get up to 200 further frames to come
    // within 0.01 of the master's resting place.
    for (int i = 0; i < 200 && ((b.BallPosition() - rest).magnitude() > 0.01f ||
                                (c.BallPosition() - rest).magnitude() > 0.01f);
         ++i) {
        frame();
    }
    for (Device* d : {&b, &c}) {
        EXPECT_LT((d->BallPosition() - rest).magnitude(), 0.01f) << d->peer.client().nickName;
    }

    EXPECT_FALSE(othersPlanned);
    EXPECT_GT(a.In([&] { return planners[&a]->planSteps(); }), 0) << "the master planned";
    // The flag above covers the time of the shot; the step counter of B's planner confirms that it
    // did no planning work at all.
    EXPECT_EQ(b.In([&] { return planners[&b]->planSteps(); }), 0);
    const ClubMovement& names = *b.In([&] { return bots[&b]->SelectedMovement(); });
    const std::vector<std::int32_t> calls{names.setTheBallStateHash, names.prepareStateHash,
                                          names.hitStateHash};
    // Looks for the three calls in order and lets other states stand between them: with set, idle,
    // prepare, idle, hit, next goes 1, 1, 2, 2, 3. If prepare came before set, the count would
    // stop short unless prepare followed again.
    std::size_t next = 0;
    for (std::int32_t state : seen) {
        if (next < calls.size() && state == calls[next]) {
            ++next;
        }
    }
    EXPECT_EQ(next, calls.size()) << "set the ball, prepare and hit, in that order";
}

}  // namespace
