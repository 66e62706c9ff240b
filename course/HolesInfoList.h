#pragma once

#include <vector>

#include "course/HolesInfo.h"
#include "engine/net/Record.h"

namespace Tarsel {

// The hole records of a course, as the course and tournament services send them.
struct HolesInfoList {
    std::vector<HolesInfo> rows;
};
ENGINE_RECORD(HolesInfoList, rows);

}  // namespace Tarsel
