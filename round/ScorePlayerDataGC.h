#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Record.h"
#include "round/ScorePlayerDataStrokes.h"

namespace Tarsel {

// A course-play record: the strokes the player receives on each hole.
struct ScorePlayerDataGC : ScorePlayerDataStrokes {
    // No handicap gives or takes more than this on one hole.
    static constexpr std::int32_t kMaxAdvantagePerHole = 100;

    std::vector<std::int32_t> advantagePerHole;

    void Reset(int numHoles) {
        ScorePlayerDataStrokes::Reset(numHoles);
        advantagePerHole.assign(strokesPerHole.size(), 0);
    }
    std::optional<std::string> CheckAndFit(int numHoles, bool& fitted) {
        for (const std::int32_t strokes : advantagePerHole) {
            if (strokes < -kMaxAdvantagePerHole || strokes > kMaxAdvantagePerHole) {
                return "a hole's strokes received are out of range";
            }
        }
        if (auto error = ScorePlayerDataStrokes::CheckAndFit(numHoles, fitted)) {
            return error;
        }
        if (advantagePerHole.size() != strokesPerHole.size()) {
            advantagePerHole.resize(strokesPerHole.size(), 0);
            fitted = true;
        }
        return std::nullopt;
    }
};
ENGINE_RECORD_DERIVED(ScorePlayerDataGC, ScorePlayerDataStrokes, advantagePerHole);

}  // namespace Tarsel
