#pragma once

#include <cstdint>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// The player's record round in a course tournament: strokes per hole and the total.
struct ClassicHoleClassificationList {
    std::vector<std::int32_t> strokes;
    std::int32_t total = 0;
};
ENGINE_RECORD(ClassicHoleClassificationList, strokes, total);

}  // namespace Tarsel
