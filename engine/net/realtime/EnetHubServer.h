#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/net/realtime/EnetTransport.h"

namespace engine {

class RealtimeHub;

// Serves a room service to other processes over ENet. Each UDP peer is one connection of the
// hub: the hub knows a player by the connection his messages came on, never by what they say.
// A peer that sends a packet past the size limit, or more packets in a second than the rate
// limit, is cut off.
class EnetHubServer {
public:
    struct Settings {
        std::string host = "127.0.0.1";
        std::uint16_t port = 5056;
        std::size_t maxPeers = 64;
        std::uint8_t channels = EnetChannels::kRoomChannels;
        std::size_t maxPacketBytes = 64 * 1024;
        int maxPacketsPerSecond = 600;
    };

    // `clock` gives milliseconds for the rate limit (a steady clock when empty).
    EnetHubServer(RealtimeHub& hub, Settings settings, std::function<std::int64_t()> clock = {});
    ~EnetHubServer();
    EnetHubServer(const EnetHubServer&) = delete;
    EnetHubServer& operator=(const EnetHubServer&) = delete;

    // Binds the address; false, logged, when it cannot.
    bool Start();
    // Takes what arrived (waiting up to `timeoutMs` for the first), runs the hub, sends its
    // answers and cuts the connections the hub closed.
    void Service(std::uint32_t timeoutMs = 0);
    std::uint16_t port() const { return port_; }
    std::size_t peerCount() const { return peers_.size(); }
    std::uint64_t refused() const { return refused_; }

private:
    struct Peer {
        int connection = 0;
        std::int64_t windowStart = 0;
        int packetsInWindow = 0;
    };
    void Cut(_ENetPeer* peer, const std::string& why);
    std::int64_t Now() const;

    RealtimeHub& hub_;
    Settings settings_;
    std::function<std::int64_t()> clock_;
    _ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    std::map<_ENetPeer*, Peer> peers_;
    std::uint64_t refused_ = 0;
};

}  // namespace engine
