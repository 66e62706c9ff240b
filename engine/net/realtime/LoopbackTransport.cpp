/*
 * Links a client to a hub in the same process by direct calls: a sent message is handed to the hub
 * before Send returns. The hub may be destroyed first, so its life token is tested before hub_ is
 * touched.
 */
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/realtime/RealtimeTransport.h"

namespace engine {

LoopbackTransport::LoopbackTransport(RealtimeHub& hub)
    : hub_(hub), hubAlive_(hub.LifeToken()), connection_(hub.OpenConnection()) {}

LoopbackTransport::~LoopbackTransport() {
    Close();
}

void LoopbackTransport::Send(std::vector<std::uint8_t> bytes, bool /*reliable*/) {
    if (closed_ || hubAlive_.expired()) {
        return;
    }
    // Counted before the move below, which may leave the vector empty.
    bytesSent += bytes.size();
    ++messagesSent;
    hub_.Receive(connection_, std::move(bytes));
}

bool LoopbackTransport::Poll(std::vector<std::uint8_t>& out) {
    // What the service said before it cut the link (a kick, a time-out) still arrives.
    return !hubAlive_.expired() && hub_.Poll(connection_, out);
}

bool LoopbackTransport::IsOpen() const {
    return !closed_ && !hubAlive_.expired() && hub_.IsOpen(connection_);
}

void LoopbackTransport::Close() {
    // Repeated calls, including the destructor's, close the connection only once.
    if (!closed_) {
        closed_ = true;
        if (!hubAlive_.expired()) {
            hub_.CloseConnection(connection_);
        }
    }
}

}  // namespace engine
