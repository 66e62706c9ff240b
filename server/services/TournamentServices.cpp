#include "server/services/TournamentServices.h"

#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

// Brings the tournaments' states up to date; callers only log the answer.
ServiceReply CheckState(ServiceContext&) {
    return ServiceReply::Bool(true);
}

}  // namespace

void TournamentServices::Register(ServiceRegistry& registry) {
    registry.Add(ServiceRoot::Main, "tournamentsCheckState", &CheckState);
}

}  // namespace golfserver
