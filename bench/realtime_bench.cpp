/*
 * Measures what a ball record costs on its way between players: raised by one client, passed
 * through an in-process hub and handled by two others, and also encoded and decoded with no hub at
 * all. Each record is built once, before the timed loop, in a short-lived world. The clients act
 * only when their Service is called, so the benchmarks call it by hand after raising. The hub's
 * statistics and a shared event counter supply the reported figures.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "online/BallRemoteController.h"
#include "shot/BallData.h"

namespace realtimebench {

using engine::NetValue;

// One counter is registered with all three clients, so an event handled by two of them adds two.
struct Counter : engine::RealtimeCallbacks {
    std::size_t events = 0;
    void OnEvent(std::uint8_t, const NetValue&, int) override { ++events; }
};

// Three clients of one room service through the loopback link.
struct Room {
    // Each client is connected and serviced before it asks for the room, and serviced again
    // afterwards. The first one creates the room, so it exists by the time the others join by
    // name. The closing round gives the earlier clients a turn after the last join, before any
    // timing starts.
    Room() {
        for (int i = 0; i < 3; ++i) {
            auto& c = *clients.emplace_back(std::make_unique<engine::RealtimeClient>());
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
        for (auto& c : clients) {
            c->Service();
        }
    }
    // The counter is taken off the clients while both still exist. Members are then destroyed in
    // reverse order, clients first and hub last, so the hub outlives the clients that use it; keep
    // the hub declared first.
    ~Room() {
        for (auto& c : clients) {
            c->RemoveCallbackTarget(counter);
        }
    }
    engine::RealtimeHub hub;
    Counter counter;
    std::vector<std::unique_ptr<engine::RealtimeClient>> clients;
};

// The ball record of one state change, as the ball sends it.
NetValue::Array Record(Tarsel::BallStateBaseState state) {
    // The component needs an entered world with a scene to live in. That world ends with this
    // call, and the record is returned by value.
    engine::World world;
    auto scope = world.Enter();
    world.scenes().Create("Bench");
    auto& remote = engine::SceneObject::Create("Ball").AddComponent<Tarsel::BallRemoteController>();
    return remote.BuildRecord(state, false);
}

// One ball record raised by a player and delivered to the two others.
void BM_BallEventThroughLoopback(benchmark::State& state) {
    Room room;
    const NetValue payload(Record(Tarsel::BallStateBaseState::Hit));
    for (auto _ : state) {
        // Only the two receivers are serviced in the loop; the sender just raises.
        room.clients[0]->RaiseEvent(Tarsel::BallRemoteController::eventUpdateBall, payload);
        room.clients[1]->Service();
        room.clients[2]->Service();
    }
    state.counters["messages/s"] = benchmark::Counter(
        static_cast<double>(room.hub.stats().messagesIn + room.hub.stats().messagesOut),
        benchmark::Counter::kIsRate);
    // An item is one handled event, not one raised record.
    state.SetItemsProcessed(static_cast<std::int64_t>(room.counter.events));
}
BENCHMARK(BM_BallEventThroughLoopback);

// A stroke is three records (placed, hit, stop) from the player in turn to two others.
void BM_BytesPerStroke(benchmark::State& state) {
    Room room;
    const std::vector<NetValue> records = {NetValue(Record(Tarsel::BallStateBaseState::Placed)),
                                           NetValue(Record(Tarsel::BallStateBaseState::Hit)),
                                           NetValue(Record(Tarsel::BallStateBaseState::Stop))};
    // A copy taken after the room is set up, so that the connect and join traffic can be
    // subtracted below. It must not become a reference, or it would follow the live totals and the
    // differences would be zero.
    const auto before = room.hub.stats();
    std::int64_t strokes = 0;
    for (auto _ : state) {
        for (const NetValue& r : records) {
            room.clients[0]->RaiseEvent(Tarsel::BallRemoteController::eventUpdateBall, r);
        }
        // Each receiver is serviced once per stroke, after all three records have been raised.
        room.clients[1]->Service();
        room.clients[2]->Service();
        ++strokes;
    }
    const auto& after = room.hub.stats();
    // Dividing by the strokes makes the figure independent of how many iterations the library
    // chooses.
    state.counters["sent bytes/stroke"] =
        static_cast<double>(after.bytesIn - before.bytesIn) / static_cast<double>(strokes);
    state.counters["delivered bytes/stroke"] =
        static_cast<double>(after.bytesOut - before.bytesOut) / static_cast<double>(strokes);
}
BENCHMARK(BM_BytesPerStroke);

// The codec alone, with no room: a full round trip of the Stop record in each iteration.
void BM_EncodeDecodeBallRecord(benchmark::State& state) {
    const NetValue payload(Record(Tarsel::BallStateBaseState::Stop));
    for (auto _ : state) {
        auto bytes = engine::NetCodec::Encode(payload);
        auto back = engine::NetCodec::Decode(bytes, nullptr);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_EncodeDecodeBallRecord);

}  // namespace realtimebench
