/*
 * Client end of a UDP link: the constructor only begins connecting, and Pump completes the
 * handshake, sends what waited and sorts arrivals into one inbox per channel. Send, Poll and
 * PollOn pump on their own, whereas SendOn merely queues, so its caller has to pump afterwards.
 * Once closed_ is set the link never reopens, but messages already in the inboxes can still be
 * read.
 */
#include "engine/net/realtime/EnetTransport.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

bool EnetStartup() {
    // The result is kept for the whole process: after a failed start later calls return false
    // without trying again.
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = enet_initialize() == 0;
        if (started) {
            std::atexit(enet_deinitialize);
        }
    });
    return started;
}

// channels_ is raised to at least 2 and is declared before inbox_, so it is already set when the
// inboxes are sized from it. Each failure below leaves the object closed but usable, and the
// destructor frees a host that was created.
EnetTransport::EnetTransport(const std::string& host, std::uint16_t port, std::uint8_t channels)
    : channels_(channels < EnetChannels::kRoomChannels ? EnetChannels::kRoomChannels : channels),
      inbox_(channels_) {
    if (!EnetStartup()) {
        Log::Error("The UDP library did not start");
        closed_ = true;
        return;
    }
    host_ = enet_host_create(nullptr, 1, channels_, 0, 0);
    ENetAddress address{};
    if (host_ == nullptr || enet_address_set_host(&address, host.c_str()) != 0) {
        Log::Error("No link to the room service at " + host);
        closed_ = true;
        return;
    }
    address.port = port;
    peer_ = enet_host_connect(host_, &address, channels_, 0);
    if (peer_ == nullptr) {
        Log::Error("No link to the room service at " + host + ":" + std::to_string(port));
        closed_ = true;
        return;
    }
    enet_peer_timeout(peer_, 0, EnetChannels::kStallMinimumMs, EnetChannels::kStallMaximumMs);
}

EnetTransport::~EnetTransport() {
    if (peer_ != nullptr && connected_ && !closed_) {
        enet_peer_disconnect_now(peer_, 0);
    }
    if (host_ != nullptr) {
        enet_host_destroy(host_);
    }
}

void EnetTransport::Deliver(std::uint8_t channel, const std::uint8_t* data, std::size_t size) {
    if (channel < inbox_.size()) {
        // Copied, because Pump destroys the packet right after this call.
        inbox_[channel].emplace_back(data, data + size);
    }
}

void EnetTransport::Pump(std::uint32_t timeoutMs) {
    if (host_ == nullptr || closed_) {
        return;
    }
    ENetEvent event;
    while (enet_host_service(host_, &event, timeoutMs) > 0) {
        timeoutMs = 0;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // Must be set before the loop: while it is false, SendOn would append to pending_
                // again, growing the vector being iterated and sending nothing.
                connected_ = true;
                for (Pending& p : pending_) {
                    SendOn(p.channel, p.bytes, p.reliable);
                }
                pending_.clear();
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                Deliver(event.channelID, event.packet->data, event.packet->dataLength);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                connected_ = false;
                closed_ = true;
                // ENet has already reset this peer, so the pointer is dropped to keep later sends
                // and Close away from it.
                peer_ = nullptr;
                return;
            default:
                break;
        }
    }
    enet_host_flush(host_);
}

bool EnetTransport::SendOn(std::uint8_t channel, const std::vector<std::uint8_t>& bytes,
                           bool reliable) {
    if (channel >= channels_ || closed_ || peer_ == nullptr) {
        return false;
    }
    // True here means accepted for later, not sent; the bytes are copied and go out in order once
    // the connect event arrives.
    if (!connected_) {
        pending_.push_back({channel, bytes, reliable});
        return true;
    }
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0u);
    if (packet == nullptr) {
        return false;
    }
    // ENet owns the packet only if the send succeeds.
    if (enet_peer_send(peer_, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetTransport::Send(std::vector<std::uint8_t> bytes, bool reliable) {
    SendOn(reliable ? EnetChannels::kReliable : EnetChannels::kUnreliable, bytes, reliable);
    // Flushes the message out now instead of at the next poll; a refusal by SendOn is not reported
    // to the caller.
    Pump();
}

bool EnetTransport::PollOn(std::uint8_t channel, std::vector<std::uint8_t>& out) {
    Pump();
    if (channel >= inbox_.size() || inbox_[channel].empty()) {
        return false;
    }
    out = std::move(inbox_[channel].front());
    inbox_[channel].pop_front();
    return true;
}

bool EnetTransport::Poll(std::vector<std::uint8_t>& out) {
    Pump();
    // The room's messages come on its two channels; what came first on either goes first.
    for (std::uint8_t channel = 0; channel < EnetChannels::kRoomChannels; ++channel) {
        if (!inbox_[channel].empty()) {
            out = std::move(inbox_[channel].front());
            inbox_[channel].pop_front();
            return true;
        }
    }
    return false;
}

bool EnetTransport::IsOpen() const {
    // What the service said before it cut the link is still read.
    return !closed_ || !inbox_[EnetChannels::kReliable].empty();
}

// The host stays allocated until destruction. IsOpen can remain true after this call while
// reliable messages are still unread.
void EnetTransport::Close() {
    if (!closed_ && peer_ != nullptr) {
        enet_peer_disconnect_now(peer_, 0);
    }
    closed_ = true;
    peer_ = nullptr;
}

}  // namespace engine
