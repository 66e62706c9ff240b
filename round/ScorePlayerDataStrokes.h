#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// One player's record in the stroke modes.
struct ScorePlayerDataStrokes {
    // The value of a record total when the player has no record round.
    static constexpr std::int32_t kNoRecord = -10000;
    // More strokes than this on one hole is no score of a real round.
    static constexpr std::int32_t kMaxStrokesPerHole = 100;

    std::vector<std::int32_t> strokesPerHole;
    std::vector<std::int32_t> recordPerHole;
    std::vector<std::int32_t> recordPerHoleAlt;
    std::int32_t totalRecord = kNoRecord;
    std::int32_t totalRecordAlt = kNoRecord;
    std::int32_t holesDone = 0;
    float distanceToHole = 0.0f;
    float extra = 0.0f;

    // Every per-hole array with `numHoles` zeros, no records, nothing done.
    void Reset(int numHoles);
    // A record from another player or a saved game, before it is used in a round of
    // `numHoles` holes: an impossible value (a stroke count outside 0 to kMaxStrokesPerHole, a
    // record stroke below -1, holes done outside the round, a distance that is not a number) is
    // the error returned and nothing is changed; otherwise arrays of another length are cut or
    // padded with zeros to the round's holes, and `fitted` tells whether that happened.
    std::optional<std::string> CheckAndFit(int numHoles, bool& fitted);
};
ENGINE_RECORD(ScorePlayerDataStrokes, strokesPerHole, recordPerHole, recordPerHoleAlt, totalRecord,
              totalRecordAlt, holesDone, distanceToHole, extra);

}  // namespace Tarsel
