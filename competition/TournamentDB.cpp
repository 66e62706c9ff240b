#include "competition/TournamentDB.h"

#include "core/Services.h"
#include "engine/core/Log.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

void Send(Services::Form form, const char* service, TournamentDB::Callback onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(service) + " not sent: no web-service client");
        return;
    }
    services->RequestBool(std::move(form), service, std::move(onFinished), kRetries);
}

}  // namespace

void TournamentDB::CheckTournamentsState(Callback onFinished) {
    Send({}, "tournamentsCheckState", std::move(onFinished));
}

void TournamentDB::UpdateTournamentStatus(const std::string& user, int id, Callback onFinished) {
    Send({{"user", user}, {"id", std::to_string(id)}}, "openTournamentUpdateStatus",
         std::move(onFinished));
}

}  // namespace Tarsel
