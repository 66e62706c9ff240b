#pragma once

#include <functional>
#include <string>

#include "core/Response.h"

namespace Tarsel {

// The tournament services.
class TournamentDB {
public:
    using Callback = std::function<void(const Response&, bool)>;

    // Asks the service to bring the tournaments' states up to date; the reply is not read.
    static void CheckTournamentsState(Callback onFinished);
    static void UpdateTournamentStatus(const std::string& user, int id,
                                       Callback onFinished = nullptr);
};

}  // namespace Tarsel
