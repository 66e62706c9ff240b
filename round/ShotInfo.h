/*
 * Holds what one shot scored, with its distances, prizes and flags, as a plain comparable value.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/Record.h"
#include "round/PrizeInfo.h"

namespace Tarsel {

// The scored result of one shot.
struct ShotInfo {
    std::int32_t points = 0;
    float distance = 0.0f;
    float distanceLine = 0.0f;
    bool hole = false;
    std::vector<PrizeInfo> prizes;
    std::int32_t holes = 0;
    bool achievement = false;
    bool outOfBounds = false;
    bool outOfGreen = false;
    bool bunker = false;
    bool wrongHole = false;
    std::string term;

    // Compares member by member, the prizes in order; a NaN distance makes a shot unequal even to
    // itself.
    bool operator==(const ShotInfo&) const = default;
};
ENGINE_RECORD(ShotInfo, points, distance, distanceLine, hole, prizes, holes, achievement,
              outOfBounds, outOfGreen, bunker, wrongHole, term);

}  // namespace Tarsel
