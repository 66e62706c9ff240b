#pragma once

#include <cstdint>
#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

// A course's summary, as the tournament services send it.
struct CourseInfo {
    std::string name;
    std::int32_t numHoles = 0;
    std::int32_t parTotal = 0;
};
ENGINE_RECORD(CourseInfo, name, numHoles, parTotal);

}  // namespace Tarsel
