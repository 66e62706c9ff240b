#pragma once

namespace golfserver {

class ServiceRegistry;

// The classification services: the boards of the shot-based tournaments (one ranking record per
// player, best total kept), of the course-round tournaments (one round per player) and the
// federation ranking. Pages are bounded by the server whatever the client asks.
class ClassificationServices {
public:
    static void Register(ServiceRegistry& registry);

    // Rows of a sortable table's window: the client asks from an offset without a limit.
    static constexpr int kPageSize = 50;
    // The most rows one request may ask for.
    static constexpr int kMaxLimit = 100;
};

}  // namespace golfserver
