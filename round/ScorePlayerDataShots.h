#pragma once

#include <cstdint>

#include "engine/net/Record.h"

namespace Tarsel {

// One player's record in the shot-count modes.
struct ScorePlayerDataShots {
    std::int32_t shotNum = 0;
};
ENGINE_RECORD(ScorePlayerDataShots, shotNum);

}  // namespace Tarsel
