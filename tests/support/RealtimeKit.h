#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"

namespace golftest {

// A bare client of a room service that notes what it is told (no world of its own: the test
// services it by hand).
struct RealtimeObserver : engine::RealtimeCallbacks {
    struct Event {
        std::uint8_t code;
        engine::NetValue payload;
        int sender;
    };
    explicit RealtimeObserver(engine::RealtimeHub& hub, std::string nick = "Observer",
                              std::string userId = "observer-id");
    ~RealtimeObserver() override;

    void OnEvent(std::uint8_t code, const engine::NetValue& payload, int sender) override {
        events.push_back({code, payload, sender});
    }
    void OnJoinRoomFailed(int code, const std::string&) override { failures.push_back(code); }
    void OnJoinRandomFailed(int code, const std::string&) override { failures.push_back(code); }
    void OnCreateRoomFailed(int code, const std::string&) override { failures.push_back(code); }
    void OnPlayerEnteredRoom(const engine::RealtimePlayer& p) override {
        entered.push_back(p.actorNumber);
    }
    void OnPlayerLeftRoom(const engine::RealtimePlayer& p) override {
        left.push_back(p.actorNumber);
    }
    void OnMasterClientSwitched(const engine::RealtimePlayer& p) override {
        masters.push_back(p.actorNumber);
    }
    void OnDisconnected(engine::DisconnectCause cause) override { causes.push_back(cause); }

    // Connects and waits until the service answers.
    bool ConnectNow();
    // Joins (or creates, when `create`) the room and services until inside or refused.
    bool Enter(const std::string& room, bool create = false,
               engine::RealtimeRoomOptions options = {});
    void Service() { client.Service(); }

    engine::RealtimeClient client;
    std::vector<Event> events;
    std::vector<int> failures;
    std::vector<int> entered;
    std::vector<int> left;
    std::vector<int> masters;
    std::vector<engine::DisconnectCause> causes;
};

}  // namespace golftest

#include <memory>

#include "engine/core/World.h"

namespace engine {
class Scene;
}

namespace golftest {

// One device of an online test: a world of its own with a scene and a client of the shared
// room service. Several are stepped in turn, as one process runs them.
struct RealtimePeer {
    RealtimePeer(engine::RealtimeHub& hub, std::string nick, std::string userId);
    ~RealtimePeer();

    engine::RealtimeClient& client() { return engine::RealtimeClient::Of(*world); }
    void Step(int frames = 1, float delta = 0.02f);
    // Runs `f` with this world current.
    template <class F>
    decltype(auto) In(F&& f) {
        engine::World::Scope scope(*world);
        return f();
    }

    std::unique_ptr<engine::World> world;
    engine::Scene* scene = nullptr;
};

// Steps every peer one frame at a time, in turn.
void StepAll(const std::vector<RealtimePeer*>& peers, int frames = 1, float delta = 0.02f);

}  // namespace golftest
