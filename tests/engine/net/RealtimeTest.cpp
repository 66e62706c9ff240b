/*
 * Checks the realtime layer from the byte codec up to networked scene objects, with a hub held in
 * the same process in place of a remote service. The codec tests encode and decode values
 * directly. The room tests join bare clients to one hub, where a change made by one client is read
 * by another after its Service call. The device tests go a layer higher: three peers with their
 * own worlds step together, and calls and poses sent on one are looked for on the others. The last
 * test runs the same client calls offline, without a hub.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/realtime/RealtimeTransport.h"
#include "engine/net/realtime/TransformSync.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealtimeKit.h"

namespace {

using engine::NetValue;
using engine::RealtimeHub;
using golftest::RealtimeObserver;
using golftest::RealtimePeer;
namespace Code = engine::RealtimeCode;

// Encodes and decodes each sample and compares both the value and its type, so a byte that came
// back as an int of equal value would still be noticed. The samples include the easily lost ones:
// no value, false, empty text and an empty array.
TEST(NetCodec, EveryValueComesBackAsItWent) {
    const std::vector<NetValue> cases = {
        NetValue(),
        NetValue(true),
        NetValue(false),
        NetValue(std::uint8_t{30}),
        NetValue(std::int32_t{-123456}),
        NetValue(std::int64_t{1} << 40),
        NetValue(1.25f),
        NetValue(-2.5),
        NetValue(""),
        NetValue("Bjørn"),
        NetValue(engine::Vector3(1.0f, -2.0f, 3.5f)),
        NetValue(engine::Quaternion(0.0f, 0.7071f, 0.0f, 0.7071f)),
        NetValue(NetValue::Array{}),
        NetValue(NetValue::Array{NetValue(std::int32_t{1}), NetValue("a"),
                                 NetValue(NetValue::Array{NetValue(true)})}),
    };
    // The decoder's error text is printed with the failing value, as ASSERT_TRUE ends the test at
    // the first value that does not decode.
    for (const NetValue& v : cases) {
        std::string error;
        const auto back = engine::NetCodec::Decode(engine::NetCodec::Encode(v), &error);
        ASSERT_TRUE(back.has_value()) << v.ToString() << ": " << error;
        EXPECT_EQ(*back, v) << v.ToString();
        EXPECT_EQ(back->type(), v.type()) << v.ToString();
    }
}

// A refusal has two halves: no value comes back, and the error text is filled. The damaged inputs
// are partly built from one good message and partly written by hand.
TEST(NetCodec, BytesThatAreNotOneValueAreRefusedWithAReason) {
    const auto good = engine::NetCodec::Encode(
        NetValue(NetValue::Array{NetValue(std::int32_t{7}), NetValue("text")}));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The good message ends in the letters of "text", so losing two bytes leaves a length that
    // promises more than is there.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 2);
    // Here the value itself is whole, and the extra byte after it is the reason to refuse: a
    // message must hold one value and nothing more.
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    // Each round opens an array that holds one element, the next array, so 40 rounds nest 40 deep
    // in 200 bytes. The closing 0 is the innermost value, which leaves the depth as the reason to
    // refuse.
    std::vector<std::uint8_t> deep;
    for (int i = 0; i < 40; ++i) {
        deep.insert(deep.end(), {10, 1, 0, 0, 0});
    }
    deep.push_back(0);
    // Lengths and counts are four bytes, lowest first. The text case claims 0x7fffffff bytes and
    // brings one; the array case claims 0xffffffff elements and brings none. Both must fail by
    // comparison with the bytes present.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"unknown tag", {42}},
        {"flag that is not 0 or 1", {1, 2}},
        {"int cut short", {3, 1, 2}},
        {"text longer than the message", {7, 0xff, 0xff, 0xff, 0x7f, 'a'}},
        {"array count beyond the message", {10, 0xff, 0xff, 0xff, 0xff}},
        {"truncated", truncated},
        {"trailing bytes", trailing},
        {"nested too deep", deep},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::NetCodec::Decode(c.bytes, &error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Room service rules through bare clients.
class RoomService : public ::testing::Test {
protected:
    // The fixture outlives the observers, which are locals of the tests and hold on to this hub.
    RealtimeHub hub;
    testing_support::LogCapture log;
};

// Sets up one full room and one closed room, then lets a guest run into each refusal. The host,
// second and closer observers stay in scope so that their rooms keep their players during the
// loop.
TEST_F(RoomService, JoinsAreRefusedWithTheirCodes) {
    RealtimeObserver host(hub, "Host", "host-id");
    ASSERT_TRUE(host.ConnectNow());
    engine::RealtimeRoomOptions two;
    two.maxPlayers = 2;
    ASSERT_TRUE(host.Enter("Two", true, two));
    RealtimeObserver second(hub, "Second", "second-id");
    ASSERT_TRUE(second.ConnectNow());
    ASSERT_TRUE(second.Enter("Two"));

    RealtimeObserver closer(hub, "Closer", "closer-id");
    ASSERT_TRUE(closer.ConnectNow());
    ASSERT_TRUE(closer.Enter("Closed", true));
    closer.client.SetRoomOpenAndVisible(false, false);
    closer.Service();

    struct Case {
        const char* room;
        bool create;
        int code;
    };
    // A new guest per case starts with an empty failure list, so comparing with a one-element
    // vector also proves that the refusal was reported once. "Two" appears twice: joining it fails
    // because it is full, while creating it fails because the name is taken.
    for (const Case c :
         {Case{"Missing", false, Code::kRoomDoesNotExist}, Case{"Two", false, Code::kRoomFull},
          Case{"Closed", false, Code::kRoomClosed}, Case{"Two", true, Code::kRoomExists}}) {
        RealtimeObserver guest(hub, "Guest", "guest-id");
        ASSERT_TRUE(guest.ConnectNow());
        EXPECT_FALSE(guest.Enter(c.room, c.create)) << c.room;
        EXPECT_EQ(guest.failures, std::vector<int>{c.code}) << c.room;
        EXPECT_TRUE(guest.client.IsConnectedAndReady()) << "a refusal leaves the client ready";
    }
}

// Follows one player through a drop, a refused join, a rejoin and a final expiry. The slot is tied
// to the user id "guest-id", which is why a second observer with the same id can take it back.
TEST_F(RoomService, ADroppedPlayerStaysInactiveMustRejoinAndKeepsHisActor) {
    RealtimeObserver host(hub, "Host", "host-id");
    ASSERT_TRUE(host.ConnectNow());
    engine::RealtimeRoomOptions options;
    options.playerTtlMs = 30000;
    options.publishUserId = true;
    ASSERT_TRUE(host.Enter("R", true, options));
    auto guest = std::make_unique<RealtimeObserver>(hub, "Guest", "guest-id");
    ASSERT_TRUE(guest->ConnectNow());
    ASSERT_TRUE(guest->Enter("R"));
    const int actor = guest->client.LocalActorNumber();
    // The host created the room and is actor 1, so the first guest gets 2.
    EXPECT_EQ(actor, 2);
    ASSERT_TRUE(hub.Drop("guest-id", engine::DisconnectCause::ServerTimeout));
    guest->Service();
    EXPECT_EQ(guest->causes,
              std::vector<engine::DisconnectCause>{engine::DisconnectCause::ServerTimeout});
    host.Service();
    // The dropped player still counts: the list keeps two entries, and the second is marked
    // inactive instead of being removed.
    ASSERT_EQ(hub.RoomPlayers("R").size(), 2u);
    EXPECT_TRUE(hub.RoomPlayers("R")[1].isInactive);

    RealtimeObserver back(hub, "Guest", "guest-id");
    ASSERT_TRUE(back.ConnectNow());
    // An ordinary join with an id that still has an inactive slot is refused with its own code.
    // RejoinRoom is the call that takes the slot back, and with it the old actor number.
    EXPECT_FALSE(back.Enter("R"));
    EXPECT_EQ(back.failures, std::vector<int>{Code::kFoundInactiveJoiner});
    ASSERT_TRUE(back.client.RejoinRoom("R"));
    back.Service();
    ASSERT_TRUE(back.client.InRoom());
    EXPECT_EQ(back.client.LocalActorNumber(), actor);
    host.Service();
    // The host sees two arrivals, the first join and the rejoin, both as actor 2.
    EXPECT_EQ(host.entered, (std::vector<int>{2, 2}));

    // Past the player time-to-live the slot is gone.
    ASSERT_TRUE(hub.Drop("guest-id", engine::DisconnectCause::ClientTimeout));
    // The clock moves by exactly playerTtlMs, so the slot must already be gone when the limit is
    // reached. Service follows because the test looks at the room after the hub has acted on the
    // new time.
    hub.AdvanceClock(30000);
    hub.Service();
    EXPECT_EQ(hub.RoomPlayers("R").size(), 1u);
}

// The players join in turn and become actors 1, 2 and 3. When 1 leaves, the role goes to 2, the
// lowest number left, and the same CloseConnection(3) that B was refused before now works.
TEST_F(RoomService, TheMasterPassesToTheNextActorAndOnlyTheMasterClosesAConnection) {
    RealtimeObserver a(hub, "A", "a"), b(hub, "B", "b"), c(hub, "C", "c");
    ASSERT_TRUE(a.ConnectNow() && b.ConnectNow() && c.ConnectNow());
    ASSERT_TRUE(a.Enter("M", true));
    ASSERT_TRUE(b.Enter("M"));
    ASSERT_TRUE(c.Enter("M"));
    EXPECT_TRUE(a.client.IsMasterClient());
    EXPECT_FALSE(b.client.CloseConnection(3)) << "the client itself refuses";
    ASSERT_TRUE(a.client.LeaveRoom());
    // Each client learns of the change in its own Service call, so B and C are both serviced
    // before their view of the master is checked.
    a.Service();
    b.Service();
    c.Service();
    EXPECT_TRUE(b.client.IsMasterClient());
    EXPECT_EQ(c.masters, std::vector<int>{2});
    ASSERT_TRUE(b.client.CloseConnection(3));
    c.Service();
    EXPECT_FALSE(c.client.IsConnected());
    EXPECT_EQ(c.causes, std::vector<engine::DisconnectCause>{
                            engine::DisconnectCause::DisconnectByServerLogic});
}

// Tests both sides of the limit with a hub clock that the test moves by hand, so nothing waits for
// real time.
TEST_F(RoomService, AnEmptyRoomLivesForItsTimeToLive) {
    RealtimeObserver a(hub, "A", "a");
    ASSERT_TRUE(a.ConnectNow());
    engine::RealtimeRoomOptions options;
    options.emptyRoomTtlMs = 60000;
    ASSERT_TRUE(a.Enter("Club", true, options));
    // A client that is already in a room cannot enter another one; it has to leave first.
    ASSERT_TRUE(a.Enter("Other", true) == false);
    a.client.LeaveRoom();
    a.Service();
    // 59999 ms is one short of the limit and the room is still there; one more makes 60000 and it
    // ends. LeaveRoom and Service come first so that the room is empty before the time starts to
    // count.
    hub.AdvanceClock(59999);
    hub.Service();
    EXPECT_TRUE(hub.HasRoom("Club"));
    hub.AdvanceClock(1);
    hub.Service();
    EXPECT_FALSE(hub.HasRoom("Club"));
    ASSERT_TRUE(a.Enter("Plain", true));
    a.client.LeaveRoom();
    a.Service();
    EXPECT_FALSE(hub.HasRoom("Plain")) << "without a time to live an empty room ends at once";
}

// The sender of an event comes from the connection it arrived on, not from anything the message
// says. Bad messages from another link must not keep the good event from getting through.
TEST_F(RoomService, EventsNameTheSenderTheServiceSawAndMalformedMessagesAreDropped) {
    RealtimeObserver a(hub, "A", "a"), b(hub, "B", "b");
    ASSERT_TRUE(a.ConnectNow() && b.ConnectNow());
    ASSERT_TRUE(a.Enter("E", true));
    ASSERT_TRUE(b.Enter("E"));
    // A link that sends garbage, then a sound event.
    engine::LoopbackTransport raw(hub);
    // The first message is two stray bytes. The second is properly encoded, but its array holds a
    // single byte value and no more, so it gets past the codec and is dropped later. Together they
    // account for the two drops expected below.
    raw.Send({0xde, 0xad}, true);
    raw.Send(engine::NetCodec::Encode(NetValue(NetValue::Array{NetValue(std::uint8_t{10})})), true);
    a.client.RaiseEvent(5, NetValue(NetValue::Array{NetValue(std::int32_t{99})}));
    b.Service();
    ASSERT_EQ(b.events.size(), 1u);
    EXPECT_EQ(b.events[0].code, 5);
    EXPECT_EQ(b.events[0].sender, 1) << "the payload's 99 is only a value";
    EXPECT_GE(hub.stats().dropped, 2u);
    EXPECT_TRUE(log.Contains("dropped a message"));
}

// The answer follows the order of the names asked for, and an id nobody uses still gets an entry,
// marked as not online.
TEST_F(RoomService, FriendsAreFoundOnlineAndInTheirRooms) {
    RealtimeObserver a(hub, "A", "a"), b(hub, "B", "b");
    ASSERT_TRUE(a.ConnectNow() && b.ConnectNow());
    ASSERT_TRUE(b.Enter("B's room", true));
    struct Seen : engine::RealtimeCallbacks {
        std::vector<engine::FriendInfo> friends;
        void OnFriendListUpdate(const std::vector<engine::FriendInfo>& f) override { friends = f; }
    } seen;
    a.client.AddCallbackTarget(seen);
    ASSERT_TRUE(a.client.FindFriends({"b", "nobody"}));
    a.Service();
    // The target is declared after the observers and so is destroyed before them. Taking it off
    // the client here keeps the client from holding on to a dead object.
    a.client.RemoveCallbackTarget(seen);
    ASSERT_EQ(seen.friends.size(), 2u);
    EXPECT_TRUE(seen.friends[0].isOnline);
    EXPECT_EQ(seen.friends[0].roomName, "B's room");
    EXPECT_FALSE(seen.friends[1].isOnline);
}

// A networked object that answers two remote calls.
class Echo : public engine::Component {
public:
    // Calls are kept in order of arrival, so the tests can compare order as well as content.
    std::vector<std::string> heard;
    // Needs a NetworkView on the same object, so the templates add the view before this component.
    // The template arguments of RegisterRpc fix the argument types a call must bring.
    void OnCreate() override {
        auto* view = GetComponent<engine::NetworkView>();
        view->RegisterRpc<std::string>("_say",
                                       [this](const std::string& s) { heard.push_back(s); });
        view->RegisterRpc<int, float>("_num", [this](int i, float f) {
            // The float is cut to a whole number, so a call with 4 and 2.0f is heard as "4/2".
            heard.push_back(std::to_string(i) + "/" + std::to_string(static_cast<int>(f)));
        });
    }
};

class Devices : public ::testing::Test {
protected:
    void SetUp() override {
        // Every peer registers the template under the same name, because an object created on one
        // device is built on the others from their own copy. An ASSERT inside the lambda leaves
        // the lambda and not the whole SetUp.
        for (auto* p : {&a, &b, &c}) {
            p->In([&] {
                engine::SceneObject& t = p->scene->CreateTemplate("Echo");
                t.AddComponent<engine::NetworkView>();
                t.AddComponent<Echo>();
                t.AddComponent<engine::TransformSync>();
                p->client().RegisterTemplate("Echo", t);
                ASSERT_TRUE(p->client().Connect());
            });
        }
        Step();
    }
    void Step(int frames = 2) { golftest::StepAll({&a, &b, &c}, frames); }
    // Returns the Echo components in the order of the peer's views. The pointers last as long as
    // the objects do, so the tests ask again after a step that may create or remove objects.
    std::vector<Echo*> Echoes(RealtimePeer& p) {
        std::vector<Echo*> echoes;
        p.In([&] {
            for (engine::NetworkView* v : p.client().Views()) {
                echoes.push_back(v->GetComponent<Echo>());
            }
        });
        return echoes;
    }

    // Declared before the peers, which are built with a reference to it and must be destroyed
    // first.
    RealtimeHub hub;
    testing_support::LogCapture log;
    RealtimePeer a{hub, "A", "a"}, b{hub, "B", "b"}, c{hub, "C", "c"};
};

// B is in the room when the calls go out and C joins afterwards, so the difference between their
// lists shows what the room keeps for latecomers.
TEST_F(Devices, ALateJoinerGetsTheObjectAndItsBufferedCallsInOrderButNotTheOthers) {
    a.In([&] { ASSERT_TRUE(a.client().CreateRoom("L", {})); });
    Step();
    b.In([&] { ASSERT_TRUE(b.client().JoinRoom("L")); });
    Step();
    engine::NetworkView* view = nullptr;
    a.In([&] {
        view = a.client()
                   .Instantiate("Echo", engine::Vector3(1, 2, 3), engine::Quaternion())
                   ->GetComponent<engine::NetworkView>();
        // B hears all three calls in order. "shot" goes to Others without buffering, so C, who
        // joins later, gets "first" and "4/2" with no gap or reordering.
        view->RPC("_say", engine::RpcTarget::OthersBuffered, std::string("first"));
        view->RPC("_say", engine::RpcTarget::Others, std::string("shot"));
        view->RPC("_num", engine::RpcTarget::OthersBuffered, 4, 2.0f);
    });
    Step();
    c.In([&] { ASSERT_TRUE(c.client().JoinRoom("L")); });
    Step();
    ASSERT_EQ(Echoes(b).size(), 1u);
    EXPECT_EQ(Echoes(b)[0]->heard, (std::vector<std::string>{"first", "shot", "4/2"}));
    ASSERT_EQ(Echoes(c).size(), 1u);
    EXPECT_EQ(Echoes(c)[0]->heard, (std::vector<std::string>{"first", "4/2"}));
    c.In([&] {
        engine::NetworkView* copy = c.client().Views()[0];
        // The copy has the same view id as A's original and names A as owner and creator, which is
        // how calls find the matching object on each device.
        EXPECT_EQ(copy->viewId, view->viewId);
        EXPECT_EQ(copy->ownerActor, 1);
        EXPECT_EQ(copy->creatorActor, 1);
        EXPECT_FALSE(copy->IsMine());
        EXPECT_EQ(copy->transform().position(), engine::Vector3(1, 2, 3));
    });
}

TEST_F(Devices, ALeavingActorsObjectsVanishEverywhereAndForgedCallsAreDropped) {
    a.In([&] { ASSERT_TRUE(a.client().CreateRoom("V", {})); });
    Step();
    // One peer joins at a time with a step between, which makes B actor 2 and C actor 3. The log
    // check for actor 3 below relies on this.
    for (auto* p : {&b, &c}) {
        p->In([&] { ASSERT_TRUE(p->client().JoinRoom("V")); });
        Step();
    }
    for (auto* p : {&a, &b}) {
        p->In([&] {
            ASSERT_NE(p->client().Instantiate("Echo", engine::Vector3(), engine::Quaternion()),
                      nullptr);
        });
    }
    Step();
    EXPECT_EQ(Echoes(c).size(), 2u);
    // C calls on A's object and sends a call with the wrong arguments: both are dropped.
    c.In([&] {
        for (engine::NetworkView* v : c.client().Views()) {
            if (v->ownerActor == 1) {
                // Calls the client directly with A's view, so the message goes out in C's name for
                // an object C does not own.
                c.client().SendRpc(*v, "_say", {NetValue("forged")}, engine::RpcTarget::Others);
            }
        }
    });
    a.In([&] {
        for (engine::NetworkView* v : a.client().Views()) {
            if (v->IsMine()) {
                // _say is registered with a string, so the int 12 does not fit and is logged as a
                // wrong argument 0. The sound call after it goes through the same view.
                v->RPC("_say", engine::RpcTarget::Others, 12);
                v->RPC("_say", engine::RpcTarget::Others, std::string("sound"));
            }
        }
    });
    Step();
    // B has two Echo components, its own and the copy of A's. Nobody calls on B's own, so its list
    // is empty and skipped; a list with entries must not contain the forged call or the 12.
    for (Echo* e : Echoes(b)) {
        if (!e->heard.empty()) {
            EXPECT_EQ(e->heard, std::vector<std::string>{"sound"});
        }
    }
    EXPECT_TRUE(log.Contains("from actor 3"));
    EXPECT_TRUE(log.Contains("argument 0 is a int"));

    b.In([&] { b.client().LeaveRoom(); });
    Step();
    EXPECT_EQ(Echoes(a).size(), 1u);
    EXPECT_EQ(Echoes(c).size(), 1u);
    EXPECT_EQ(Echoes(b).size(), 0u) << "the leaver's copies end with the room";
    // What remains is the creation of A's object: B's went with B, and calls to Others are not
    // buffered.
    EXPECT_EQ(hub.CacheSize("V"), 1u);
}

// An ordinary move is eased over several frames, whereas a teleport must be in place at once, and
// the two checks differ accordingly.
TEST_F(Devices, APoseReachesTheOthersAndATeleportIsNotEased) {
    a.In([&] { ASSERT_TRUE(a.client().CreateRoom("P", {})); });
    Step();
    b.In([&] { ASSERT_TRUE(b.client().JoinRoom("P")); });
    Step();
    engine::SceneObject* mine = nullptr;
    a.In([&] { mine = a.client().Instantiate("Echo", engine::Vector3(), engine::Quaternion()); });
    Step();
    a.In([&] { mine->transform().SetPosition(engine::Vector3(10, 0, 0)); });
    // Sixty frames give the easing time to settle, and the small tolerance allows for the rest of
    // the way.
    Step(60);
    b.In([&] {
        const engine::Vector3 seen = b.client().Views()[0]->transform().position();
        EXPECT_NEAR(seen.x, 10.0f, 0.01f);
    });
    a.In([&] {
        mine->GetComponent<engine::TransformSync>()->Teleport(engine::Vector3(-5, 1, 0),
                                                              engine::Quaternion());
    });
    // After a single frame the position must match exactly; an eased move from 10 to -5 would
    // still be somewhere between.
    Step(1);
    b.In([&] {
        EXPECT_EQ(b.client().Views()[0]->transform().position(), engine::Vector3(-5, 1, 0));
    });
}

// Needs no hub: offline mode is set before Connect, and the client then becomes ready, creates its
// room and is its master. A frame is run after each request before its result is checked.
TEST(RealtimeOffline, TheSameCallsRunWithTheClientAloneInItsRoom) {
    engine::World world;
    // Keeps the world entered until the end of the test, as the client and scene calls below are
    // made without a peer to do it.
    auto scope = world.Enter();
    engine::Scene& scene = world.scenes().Create("Offline");
    engine::SceneObject& t = scene.CreateTemplate("Echo");
    t.AddComponent<engine::NetworkView>();
    t.AddComponent<Echo>();
    auto& client = engine::RealtimeClient::Of(world);
    client.RegisterTemplate("Echo", t);
    client.SetOfflineMode(true);
    ASSERT_TRUE(client.Connect());
    world.RunFrames(1, 0.02f);
    ASSERT_TRUE(client.IsConnectedAndReady());
    ASSERT_TRUE(client.CreateRoom("Solo", {}));
    world.RunFrames(1, 0.02f);
    ASSERT_TRUE(client.InRoom());
    EXPECT_TRUE(client.IsMasterClient());
    engine::SceneObject* object =
        client.Instantiate("Echo", engine::Vector3(), engine::Quaternion());
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<engine::NetworkView>();
    EXPECT_TRUE(view->IsMine());
    // All includes the caller, so "here" is heard locally. Others has no one to reach in a room of
    // one, so "nobody" must not appear.
    view->RPC("_say", engine::RpcTarget::All, std::string("here"));
    view->RPC("_say", engine::RpcTarget::Others, std::string("nobody"));
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(object->GetComponent<Echo>()->heard, std::vector<std::string>{"here"});
}

}  // namespace
