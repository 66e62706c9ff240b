#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// One row of the top players.
struct RecordsRowData {
    std::string player;
    std::string nick;
    std::int32_t eagle = 0;
    std::int32_t albatross = 0;
    std::int32_t condor = 0;
    std::int32_t wins = 0;
    std::int32_t distance = 0;
    float handicap = 0.0f;
};
ENGINE_RECORD(RecordsRowData, player, nick, eagle, albatross, condor, wins, distance, handicap);

// A page of the top players; `from` and `to` bound the week, `player` is the asker's place.
struct RecordsListData {
    std::vector<RecordsRowData> rows;
    std::int32_t cachedOffset = 0;
    std::string from;
    std::string to;
    std::int32_t numRows = 0;
    std::int32_t player = 0;
};
ENGINE_RECORD(RecordsListData, rows, cachedOffset, from, to, numRows, player);

}  // namespace Tarsel
