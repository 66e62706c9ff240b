#pragma once

namespace golfserver {

class ServiceRegistry;

// The tournament services. The stand-in holds no tournaments yet: the state check answers that
// every state is up to date.
class TournamentServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
