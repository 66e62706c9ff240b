#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/net/realtime/RealtimeTransport.h"

struct _ENetHost;
struct _ENetPeer;

namespace engine {

// Channels of a link to the room service over UDP. The room's messages take the first two;
// a link may open more for traffic of its own (each channel keeps its own order).
struct EnetChannels {
    static constexpr std::uint8_t kReliable = 0;
    static constexpr std::uint8_t kUnreliable = 1;
    static constexpr std::uint8_t kRoomChannels = 2;
    // How long a link may go unanswered before it counts as lost: at least the first, at most
    // the second (a device building a scene answers nothing for seconds).
    static constexpr std::uint32_t kStallMinimumMs = 15000;
    static constexpr std::uint32_t kStallMaximumMs = 30000;
};

// Starts the UDP library once per process; false when it cannot start.
bool EnetStartup();

// A link to a room service of another process, over ENet. Messages sent before the service
// answered the connection wait for it; a link the service refuses or cuts reports closed.
class EnetTransport : public RealtimeTransport {
public:
    // `channels` counts every channel the link opens (at least the room's two).
    EnetTransport(const std::string& host, std::uint16_t port,
                  std::uint8_t channels = EnetChannels::kRoomChannels);
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    void Send(std::vector<std::uint8_t> bytes, bool reliable) override;
    bool Poll(std::vector<std::uint8_t>& out) override;
    bool IsOpen() const override;
    void Close() override;

    // Sends on any channel the link opened; false when there is no such channel.
    bool SendOn(std::uint8_t channel, const std::vector<std::uint8_t>& bytes, bool reliable);
    // The next message that arrived on `channel`.
    bool PollOn(std::uint8_t channel, std::vector<std::uint8_t>& out);
    bool connected() const { return connected_; }
    // Services the link: sends what waits and takes what arrived (Poll does it too).
    void Pump(std::uint32_t timeoutMs = 0);

private:
    struct Pending {
        std::uint8_t channel;
        std::vector<std::uint8_t> bytes;
        bool reliable;
    };
    void Deliver(std::uint8_t channel, const std::uint8_t* data, std::size_t size);

    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    std::uint8_t channels_;
    bool connected_ = false;
    bool closed_ = false;
    std::vector<Pending> pending_;
    std::vector<std::deque<std::vector<std::uint8_t>>> inbox_;
};

}  // namespace engine
