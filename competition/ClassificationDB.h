#pragma once

#include <functional>
#include <string>

#include "core/Response.h"

namespace Tarsel {

struct RankingData;

// The classification services: results of tournament games.
class ClassificationDB {
public:
    using Callback = std::function<void(const Response&, bool)>;

    // "competitionsUpdatePlayer": the player's ranking record of a tournament game.
    static void UpdateRankingData(const std::string& player, int tournamentId,
                                  const RankingData& data, Callback onFinished = nullptr);
};

}  // namespace Tarsel
