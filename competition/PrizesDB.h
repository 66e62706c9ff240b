#pragma once

#include <functional>

#include "core/Response.h"

namespace Tarsel {

struct PrizesList;

// The prize services of the tournaments.
class PrizesDB {
public:
    static constexpr int kRetries = 5;
    using ListCallback = std::function<void(const Response&, const PrizesList&)>;

    // A page of the prizes of one board of a tournament.
    static void GetAllByTournamentId(int tournamentId, int segment, int offset,
                                     ListCallback onFinished);
    static void GetAllByOpenId(int openId, int segment, int offset, ListCallback onFinished);
    static void TournamentHasPrizes(int openId,
                                    std::function<void(const Response&, bool)> onFinished);
};

}  // namespace Tarsel
