/*
 * Builds the forms of the prize services and sends them through the shared Services client. Both
 * list calls go through SendList and differ only in the service and in the name of the id field;
 * the yes/no question uses RequestBool. Answers arrive through the caller's callback.
 */
#include "competition/PrizesDB.h"

#include <string>

#include "competition/TournamentRecords.h"
#include "core/Services.h"
#include "engine/core/Log.h"

namespace Tarsel {

namespace {

// Without a client the request is only logged and onFinished is not called, so a caller can't
// count on an answer in that case.
void SendList(Services::Form form, const char* service, PrizesDB::ListCallback onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(service) + " not sent: no web-service client");
        return;
    }
    services->Request<PrizesList>(std::move(form), service, std::move(onFinished), true, false,
                                  PrizesDB::kRetries);
}

}  // namespace

void PrizesDB::GetAllByTournamentId(int tournamentId, int segment, int offset,
                                    ListCallback onFinished) {
    SendList({{"tournamentId", std::to_string(tournamentId)},
              {"segment", std::to_string(segment)},
              {"offset", std::to_string(offset)}},
             "prizesGetAllByTournamentId", std::move(onFinished));
}

// Takes an open tournament's id, sent as openId; the segment and offset work as in
// GetAllByTournamentId.
void PrizesDB::GetAllByOpenId(int openId, int segment, int offset, ListCallback onFinished) {
    SendList({{"openId", std::to_string(openId)},
              {"segment", std::to_string(segment)},
              {"offset", std::to_string(offset)}},
             "prizesGetAllByOpenId", std::move(onFinished));
}

void PrizesDB::TournamentHasPrizes(int openId,
                                   std::function<void(const Response&, bool)> onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("tournamentHasPrizes not sent: no web-service client");
        return;
    }
    // The answer is a single bool, so no list record is parsed.
    services->RequestBool({{"openId", std::to_string(openId)}}, "tournamentHasPrizes",
                          std::move(onFinished), kRetries);
}

}  // namespace Tarsel
