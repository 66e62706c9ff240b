#pragma once

#include <cstdint>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// One player's record in the stroke modes.
struct ScorePlayerDataStrokes {
    // The value of a record total when the player has no record round.
    static constexpr std::int32_t kNoRecord = -10000;

    std::vector<std::int32_t> strokesPerHole;
    std::vector<std::int32_t> recordPerHole;
    std::vector<std::int32_t> recordPerHoleAlt;
    std::int32_t totalRecord = kNoRecord;
    std::int32_t totalRecordAlt = kNoRecord;
    std::int32_t holesDone = 0;
    float distanceToHole = 0.0f;
    float extra = 0.0f;

    // Every per-hole array with `numHoles` zeros.
    void Reset(int numHoles);
};
ENGINE_RECORD(ScorePlayerDataStrokes, strokesPerHole, recordPerHole, recordPerHoleAlt, totalRecord,
              totalRecordAlt, holesDone, distanceToHole, extra);

inline void ScorePlayerDataStrokes::Reset(int numHoles) {
    const auto n = static_cast<std::size_t>(numHoles > 0 ? numHoles : 0);
    strokesPerHole.assign(n, 0);
    recordPerHole.assign(n, 0);
    recordPerHoleAlt.assign(n, 0);
    totalRecord = kNoRecord;
    totalRecordAlt = kNoRecord;
    holesDone = 0;
    distanceToHole = 0.0f;
}

}  // namespace Tarsel
