#pragma once

#include <cstdint>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// A player's place in a ranking, as the ranking service takes it.
struct RankingData {
    std::int32_t position = 0;
    std::int32_t tiedPlayers = 0;
    std::vector<std::int32_t> points = std::vector<std::int32_t>(4, 0);
    std::vector<std::int32_t> achievements = std::vector<std::int32_t>(4, 0);
    std::int32_t zelk = 0;
    std::int32_t total = 0;
};
ENGINE_RECORD(RankingData, position, tiedPlayers, points, achievements, zelk, total);

}  // namespace Tarsel
