#pragma once

#include <cstdint>
#include <vector>

#include "engine/net/Record.h"
#include "round/ScorePlayerDataStrokes.h"

namespace Tarsel {

// A course-play record: the strokes the player receives on each hole.
struct ScorePlayerDataGC : ScorePlayerDataStrokes {
    std::vector<std::int32_t> advantagePerHole;

    void Reset(int numHoles) {
        ScorePlayerDataStrokes::Reset(numHoles);
        advantagePerHole.assign(strokesPerHole.size(), 0);
    }
};
ENGINE_RECORD_DERIVED(ScorePlayerDataGC, ScorePlayerDataStrokes, advantagePerHole);

}  // namespace Tarsel
