#pragma once

#include <cstdint>
#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

// One hole of the course being played, as the course and tournament services send it.
struct HolesInfo {
    std::string name;
    std::int32_t holeNum = 0;  // counted from 1 on its course
    std::int32_t par = 0;
    std::int32_t handicap = 0;  // stroke index, 1 to 18
    std::int32_t distanceWomen = 0;
    std::int32_t distanceMen = 0;
    std::int32_t orientation = 0;
    std::int32_t pinPosition = 0;
    float flagPosX = 0.0f;
    float flagPosZ = 0.0f;

    bool operator==(const HolesInfo&) const = default;
};
ENGINE_RECORD(HolesInfo, name, holeNum, par, handicap, distanceWomen, distanceMen, orientation,
              pinPosition, flagPosX, flagPosZ);

}  // namespace Tarsel
