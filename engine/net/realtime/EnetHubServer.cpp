/*
 * Bridges ENet peers and the hub: Service turns network events into hub calls, lets the hub run,
 * then carries its queued answers back to the peers. The peers_ map ties each ENet peer to its hub
 * connection and its packet count, and an entry leaves the map whenever the link ends on either
 * side. Start has to succeed before Service does anything, and Service must be called regularly,
 * since traffic moves only inside it. The hub is held by reference and has to outlive the server.
 */
#include "engine/net/realtime/EnetHubServer.h"

#include <enet/enet.h>

#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/realtime/RealtimeHub.h"

namespace engine {

EnetHubServer::EnetHubServer(RealtimeHub& hub, Settings settings,
                             std::function<std::int64_t()> clock)
    : hub_(hub), settings_(std::move(settings)), clock_(std::move(clock)) {}

EnetHubServer::~EnetHubServer() {
    if (host_ != nullptr) {
        // The immediate disconnect raises no event, so the hub is told here about each link. Peers
        // belong to the host, which therefore goes last.
        for (auto& [peer, state] : peers_) {
            enet_peer_disconnect_now(peer, 0);
            hub_.CloseConnection(state.connection);
        }
        enet_host_destroy(host_);
    }
}

std::int64_t EnetHubServer::Now() const {
    if (clock_) {
        return clock_();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool EnetHubServer::Start() {
    if (!EnetStartup()) {
        Log::Error("The UDP library did not start");
        return false;
    }
    ENetAddress address{};
    // A numeric address is tried first; a name lookup follows only if that fails.
    if (enet_address_set_host_ip(&address, settings_.host.c_str()) != 0 &&
        enet_address_set_host(&address, settings_.host.c_str()) != 0) {
        Log::Error("The room service cannot listen on \"" + settings_.host + "\"");
        return false;
    }
    address.port = settings_.port;
    host_ = enet_host_create(&address, settings_.maxPeers, settings_.channels, 0, 0);
    if (host_ == nullptr) {
        Log::Error("The room service cannot listen on " + settings_.host + ":" +
                   std::to_string(settings_.port));
        return false;
    }
    // The library silently drops a packet past its own limit, so that limit lies well above
    // ours: a packet past ours arrives whole and its sender is cut off. Bigger ones are never
    // assembled.
    host_->maximumPacketSize = settings_.maxPacketBytes * 16;
    // Read back from the host rather than the settings: with a requested port of 0 this is the one
    // the system picked.
    port_ = host_->address.port;
    return true;
}

// Drops a peer that broke a limit. The entry is erased here because enet_peer_disconnect_now
// produces no disconnect event that would do it later. References into peers_ for this peer are
// dead afterwards, so callers must leave the event at once.
void EnetHubServer::Cut(_ENetPeer* peer, const std::string& why) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) {
        return;
    }
    ++refused_;
    Log::Warning("Room service link " + std::to_string(it->second.connection) + " cut: " + why);
    hub_.CloseConnection(it->second.connection);
    peers_.erase(it);
    enet_peer_disconnect_now(peer, 0);
}

void EnetHubServer::Service(std::uint32_t timeoutMs) {
    if (host_ == nullptr) {
        return;
    }
    ENetEvent event;
    while (enet_host_service(host_, &event, timeoutMs) > 0) {
        // Only the first wait may block; the remaining events are drained without waiting, so a
        // steady trickle of packets cannot stretch the call by a full timeout each time.
        timeoutMs = 0;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // A device building a scene answers nothing for seconds: its link is kept that
                // long before it counts as lost.
                enet_peer_timeout(event.peer, 0, EnetChannels::kStallMinimumMs,
                                  EnetChannels::kStallMaximumMs);
                peers_[event.peer] = Peer{hub_.OpenConnection(), Now(), 0};
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                auto it = peers_.find(event.peer);
                if (it == peers_.end()) {
                    enet_packet_destroy(event.packet);
                    break;
                }
                Peer& peer = it->second;
                const std::int64_t now = Now();
                // The rate is counted in windows that start with a packet, not on a sliding scale.
                // With windowStart 5000, a packet at 5999 still counts in the old window and one
                // at 6000 opens a new one. At the default limit of 600, packet 601 within a window
                // cuts the link.
                if (now - peer.windowStart >= 1000) {
                    peer.windowStart = now;
                    peer.packetsInWindow = 0;
                }
                ++peer.packetsInWindow;
                const std::size_t size = event.packet->dataLength;
                if (size > settings_.maxPacketBytes) {
                    // A received packet belongs to this code, so each path out of the case
                    // destroys it exactly once.
                    enet_packet_destroy(event.packet);
                    Cut(event.peer, "a packet of " + std::to_string(size) + " bytes");
                    break;
                }
                if (peer.packetsInWindow > settings_.maxPacketsPerSecond) {
                    enet_packet_destroy(event.packet);
                    Cut(event.peer, "more than " + std::to_string(settings_.maxPacketsPerSecond) +
                                        " packets in a second");
                    break;
                }
                // Packets on channels past the room's two count towards the limits but do not
                // reach the hub.
                if (event.channelID < EnetChannels::kRoomChannels) {
                    const std::uint8_t* data = event.packet->data;
                    hub_.Receive(peer.connection, std::vector<std::uint8_t>(data, data + size));
                }
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto it = peers_.find(event.peer);
                if (it != peers_.end()) {
                    // A lost link: the hub keeps the actor inactive for a rejoin.
                    hub_.CloseConnection(it->second.connection);
                    peers_.erase(it);
                }
                break;
            }
            default:
                break;
        }
    }
    hub_.Service();
    // Closed peers are collected first, because erasing from peers_ inside the loop over it would
    // invalidate the loop's iterator.
    std::vector<_ENetPeer*> closed;
    std::vector<std::uint8_t> bytes;
    for (auto& [peer, state] : peers_) {
        // The queue is emptied before IsOpen is asked, so a connection the hub has closed still
        // gets its final messages.
        while (hub_.Poll(state.connection, bytes)) {
            ENetPacket* packet =
                enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
            // On success ENet takes over the packet; on failure it stays ours and has to be freed.
            if (packet != nullptr && enet_peer_send(peer, EnetChannels::kReliable, packet) != 0) {
                enet_packet_destroy(packet);
            }
        }
        if (!hub_.IsOpen(state.connection)) {
            closed.push_back(peer);
        }
    }
    for (_ENetPeer* peer : closed) {
        // The hub ended this connection (a kick, a refused message): say goodbye after its
        // last words.
        peers_.erase(peer);
        // Unlike the immediate form, this waits until queued packets are out and raises a
        // disconnect event afterwards. By then the peer is no longer in peers_, so that event
        // closes nothing twice.
        enet_peer_disconnect_later(peer, 0);
    }
    enet_host_flush(host_);
}

}  // namespace engine
