#pragma once

#include <array>
#include <cstdint>

#include "engine/net/Record.h"
#include "round/ScorePlayerDataShots.h"
#include "round/ShotInfo.h"

namespace Tarsel {

// One player's record in the target-shot challenge: the best shot of each event.
struct ScoreDataZELK : ScorePlayerDataShots {
    std::array<ShotInfo, 4> bestShots{};
    std::array<ShotInfo, 4> currentShots{};
    std::int32_t attemptNum = 0;
    std::int32_t holes = 0;
};
ENGINE_RECORD_DERIVED(ScoreDataZELK, ScorePlayerDataShots, bestShots, currentShots, attemptNum,
                      holes);

}  // namespace Tarsel
