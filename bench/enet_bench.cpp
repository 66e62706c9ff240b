/*
 * Measures what it costs to pass one event between two clients, first through the ENet server over
 * UDP and then through the hub alone. Both benchmarks build the same pair of clients, put them in
 * one room, and send a payload of 30 floats from the first to the second. A single counter object
 * is registered with both clients and supplies the message totals. Server, hub and clients are
 * driven by Service calls from the benchmark's own loop, so the order of those calls decides how
 * far a message gets in one iteration.
 */
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

#include "engine/net/realtime/EnetHubServer.h"
#include "engine/net/realtime/EnetTransport.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"

namespace enetbench {

using engine::NetValue;

// Counts event callbacks whatever their arguments. One instance serves both clients, so events is
// the sum over the two.
struct Counter : engine::RealtimeCallbacks {
    std::size_t events = 0;
    void OnEvent(std::uint8_t, const NetValue&, int) override { ++events; }
};

// std::clock gives the processor time of the whole process, not of the calling thread, so a
// difference of two readings leaves out time spent waiting.
double ProcessSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Two devices in one room of the service, over UDP on the loopback address. The service's
// rate limit is lifted: the benchmark is the flood.
struct Room {
    Room() {
        engine::EnetHubServer::Settings settings;
        // Port 0 lets the system pick a free port, which is why the clients ask port() for the
        // number after Start.
        settings.port = 0;
        settings.maxPacketsPerSecond = 1 << 30;
        server = std::make_unique<engine::EnetHubServer>(hub, settings);
        server->Start();
        for (int i = 0; i < 2; ++i) {
            auto& c = *clients.emplace_back(std::make_unique<engine::RealtimeClient>());
            // Copied into the factory by value, because the lambda may run after this pass of the
            // loop has ended.
            const std::uint16_t port = server->port();
            c.SetTransportFactory(
                [port] { return std::make_unique<engine::EnetTransport>("127.0.0.1", port); });
            c.nickName = "P" + std::to_string(i);
            c.AddCallbackTarget(counter);
            c.Connect();
            Until([&] { return c.IsConnectedAndReady(); });
            // The first client creates the room and is waited for before the second is even made,
            // so the name exists when JoinRoom asks for it.
            if (i == 0) {
                c.CreateRoom("Bench", {});
            } else {
                c.JoinRoom("Bench");
            }
            Until([&] { return c.InRoom(); });
        }
    }
    ~Room() {
        for (auto& c : clients) {
            c->RemoveCallbackTarget(counter);
        }
    }
    // Runs server and clients in turn until done() holds, for at most 1000 rounds. It returns in
    // either case, without telling the caller which one it was.
    template <class F>
    void Until(F done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            server->Service(1);
            for (auto& c : clients) {
                c->Service();
            }
        }
    }
    // Members are destroyed in reverse order: clients, counter, server, and last the hub the
    // server was built on.
    engine::RealtimeHub hub;
    std::unique_ptr<engine::EnetHubServer> server;
    Counter counter;
    std::vector<std::unique_ptr<engine::RealtimeClient>> clients;
};

// One event of a ball record's size raised by a device and delivered to the other through the
// service: the messages per second, and the service's processor time per message.
void BM_EventThroughEnetService(benchmark::State& state) {
    Room room;
    NetValue::Array record;
    for (int i = 0; i < 30; ++i) {
        record.emplace_back(static_cast<float>(i));
    }
    const NetValue payload(record);
    double serviceSeconds = 0.0;
    std::size_t sent = 0;
    for (auto _ : state) {
        room.clients[0]->RaiseEvent(30, payload);
        ++sent;
        // The two readings enclose the server's Service call alone, which keeps the clients'
        // sending and receiving out of service_us_per_message.
        const double before = ProcessSeconds();
        room.server->Service(0);
        serviceSeconds += ProcessSeconds() - before;
        room.clients[1]->Service();
    }
    // What is still under way arrives before the counts are taken.
    room.Until([&] { return room.counter.events >= sent; });
    state.counters["messages/s"] =
        benchmark::Counter(static_cast<double>(room.counter.events), benchmark::Counter::kIsRate);
    // The factor 1e6 turns seconds into microseconds: 0.5 s over 100,000 messages gives 5. With
    // nothing sent the result is 0 instead of a division by zero.
    state.counters["service_us_per_message"] =
        sent == 0 ? 0.0 : serviceSeconds * 1e6 / static_cast<double>(sent);
    state.SetItemsProcessed(static_cast<std::int64_t>(room.counter.events));
}
BENCHMARK(BM_EventThroughEnetService);

// The service's own work per message, without the network: one hub, the same record.
void BM_HubCpuPerMessage(benchmark::State& state) {
    engine::RealtimeHub hub;
    Counter counter;
    std::vector<std::unique_ptr<engine::RealtimeClient>> clients;
    for (int i = 0; i < 2; ++i) {
        auto& c = *clients.emplace_back(std::make_unique<engine::RealtimeClient>());
        // The client is attached straight to the hub, so no transport factory is set and a single
        // Service call after each request replaces the polling in Room.
        c.UseHub(hub);
        c.nickName = "P" + std::to_string(i);
        c.AddCallbackTarget(counter);
        c.Connect();
        c.Service();
        if (i == 0) {
            c.CreateRoom("Bench", {});
        } else {
            c.JoinRoom("Bench");
        }
        c.Service();
    }
    NetValue::Array record;
    for (int i = 0; i < 30; ++i) {
        record.emplace_back(static_cast<float>(i));
    }
    const NetValue payload(record);
    for (auto _ : state) {
        clients[0]->RaiseEvent(30, payload);
        hub.Service();
        clients[1]->Service();
    }
    for (auto& c : clients) {
        c->RemoveCallbackTarget(counter);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(counter.events));
}
BENCHMARK(BM_HubCpuPerMessage);

}  // namespace enetbench
