/*
 * Runs the room service and its clients in one process and one thread, over real UDP on the
 * loopback address. Nothing moves by itself: a test names the state it waits for, and the
 * fixture's loop services the server and then the listed devices until that state holds or the
 * turns run out. The service reads its time from a counter that the test sets, so a rate per
 * second can be tried without waiting. The limits test drives a bare transport instead of a client
 * and has to pump it inside its own conditions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/realtime/EnetHubServer.h"
#include "engine/net/realtime/EnetTransport.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"

namespace {

using engine::EnetHubServer;
using engine::NetValue;

// A device of another process: a client of the room service over UDP that notes its events.
struct Device : engine::RealtimeCallbacks {
    Device(std::uint16_t port, const std::string& nick) {
        client.nickName = nick;
        client.authUserId = nick + "-id";
        client.SetTransportFactory(
            [port] { return std::make_unique<engine::EnetTransport>("127.0.0.1", port); });
        client.AddCallbackTarget(*this);
    }
    // The body runs before the members are destroyed, so the client still exists when this object
    // takes itself off its callback list.
    ~Device() override { client.RemoveCallbackTarget(*this); }
    void OnEvent(std::uint8_t code, const NetValue& payload, int sender) override {
        events.push_back({code, payload, sender});
    }
    void OnDisconnected(engine::DisconnectCause) override { disconnected = true; }
    struct Event {
        std::uint8_t code;
        NetValue payload;
        int sender;
    };
    engine::RealtimeClient client;
    std::vector<Event> events;
    bool disconnected = false;
};

class EnetRealtime : public ::testing::Test {
protected:
    // The port in the given settings is overwritten, so tests read the real one from the server
    // afterwards. The clock lambda reads the fixture's counter at each call, so a later change to
    // it reaches the running service.
    void Start(EnetHubServer::Settings settings = {}) {
        settings.port = 0;  // any free port of the loopback address
        server = std::make_unique<EnetHubServer>(hub, settings, [this] { return now; });
        ASSERT_TRUE(server->Start());
        ASSERT_NE(server->port(), 0);
    }
    // Runs the service and the devices until `done`, each turn waiting briefly for packets.
    bool Until(const std::function<bool()>& done, std::vector<Device*> devices = {}) {
        // At most 500 turns, so a state that is never reached returns false instead of hanging.
        // The server goes first, which lets a device pick up its answer within the same turn.
        for (int i = 0; i < 500; ++i) {
            server->Service(2);
            for (Device* d : devices) {
                d->client.Service();
            }
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // Declared before the server, which is handed this hub, so that it is destroyed after it.
    engine::RealtimeHub hub;
    std::int64_t now = 0;
    std::unique_ptr<EnetHubServer> server;
};

TEST_F(EnetRealtime, TwoDevicesMeetInARoomAndTheSenderIsTheirConnection) {
    Start();
    Device a(server->port(), "A");
    Device b(server->port(), "B");
    ASSERT_TRUE(a.client.Connect());
    ASSERT_TRUE(b.client.Connect());
    ASSERT_TRUE(
        Until([&] { return a.client.IsConnectedAndReady() && b.client.IsConnectedAndReady(); },
              {&a, &b}));
    // A must be in the room before B asks to join it, as the room exists only once A has created
    // it.
    ASSERT_TRUE(a.client.CreateRoom("Match", engine::RealtimeRoomOptions{}));
    ASSERT_TRUE(Until([&] { return a.client.InRoom(); }, {&a, &b}));
    ASSERT_TRUE(b.client.JoinRoom("Match"));
    // B being in the room does not mean that A has heard of it yet, so both views are waited for.
    ASSERT_TRUE(
        Until([&] { return b.client.InRoom() && a.client.PlayerList().size() == 2; }, {&a, &b}));
    EXPECT_EQ(hub.RoomPlayers("Match").size(), 2u);

    // A claims to be B in the payload: the receiver still learns who sent it.
    const int actorA = a.client.LocalActorNumber();
    const int actorB = b.client.LocalActorNumber();
    ASSERT_NE(actorA, actorB);
    a.client.RaiseEvent(3, NetValue(NetValue::Array{NetValue(actorB), NetValue("hello")}));
    ASSERT_TRUE(Until([&] { return !b.events.empty(); }, {&a, &b}));
    EXPECT_EQ(b.events[0].code, 3);
    EXPECT_EQ(b.events[0].sender, actorA);
    EXPECT_TRUE(a.events.empty());
}

TEST_F(EnetRealtime, APacketPastTheLimitOrAFloodCutsItsSenderOff) {
    struct Case {
        const char* what;
        std::size_t packets;
        std::size_t bytes;
        bool cut;
    };
    // Each case crosses at most one limit: 10 packets of 16 bytes stay under both, 2000 bytes
    // exceed 512, and 30 packets exceed 20.
    EnetHubServer::Settings settings;
    settings.maxPacketBytes = 512;
    settings.maxPacketsPerSecond = 20;
    Start(settings);
    for (const Case& c : {Case{"a few small packets", 10, 16, false},
                          Case{"one packet past the size limit", 1, 2000, true},
                          Case{"more packets in a second than the rate", 30, 16, true}}) {
        now += 5000;  // a new second for every case
        // The refusal count runs on through all the cases, so each case compares it with its own
        // starting value.
        const std::uint64_t refusedBefore = server->refused();
        engine::EnetTransport link("127.0.0.1", server->port());
        ASSERT_TRUE(Until([&] {
            link.Pump();
            return link.connected();
        })) << c.what;
        for (std::size_t i = 0; i < c.packets; ++i) {
            link.SendOn(engine::EnetChannels::kReliable, std::vector<std::uint8_t>(c.bytes, 0x7f),
                        true);
        }
        link.Pump();
        // The hub itself may end a link that sends no message of its own; the limits are
        // the service's.
        const bool closed = Until([&] {
            link.Pump();
            return !link.IsOpen() || server->refused() > refusedBefore;
        });
        // The flood is 10 packets over the rate, yet it must count as one refusal, not ten.
        EXPECT_EQ(server->refused() - refusedBefore, c.cut ? 1u : 0u) << c.what;
        if (c.cut) {
            EXPECT_TRUE(closed) << c.what;
            EXPECT_TRUE(Until([&] {
                link.Pump();
                return !link.IsOpen();
            })) << c.what;
        }
        link.Close();
        // Waits for the server to forget this peer, so that the next case starts without one.
        Until([&] { return server->peerCount() == 0; });
    }
}

TEST_F(EnetRealtime, ADeviceWithoutAServiceIsNotConnected) {
    Start();
    // Read before the server is destroyed; the device then talks to a port that the service has
    // left.
    const std::uint16_t port = server->port();
    server.reset();
    Device a(port, "A");
    // Connect reports success although nobody answers: it only starts the attempt, and readiness
    // has to come from a reply.
    ASSERT_TRUE(a.client.Connect());
    for (int i = 0; i < 20; ++i) {
        a.client.Service();
    }
    EXPECT_FALSE(a.client.IsConnectedAndReady());
}

}  // namespace
