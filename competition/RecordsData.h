#pragma once

#include <cstdint>
#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

// A player's record counts: results by golf term, the longest drive, wins and losses.
struct RecordsData {
    std::string userid;
    std::string nick;
    float handicap = 0.0f;
    std::int32_t bogey = 0;
    std::int32_t par = 0;
    std::int32_t birdie = 0;
    std::int32_t eagle = 0;
    std::int32_t albatross = 0;
    std::int32_t condor = 0;
    std::int32_t ace = 0;
    std::int32_t distance = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;

    bool operator==(const RecordsData&) const = default;
};
ENGINE_RECORD(RecordsData, userid, nick, handicap, bogey, par, birdie, eagle, albatross, condor,
              ace, distance, wins, losses);

}  // namespace Tarsel
