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
