#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// Which holes of a course a round plays.
ENGINE_ENUM(HoleSet, "Tarsel.HoleSet", All, Back, Front, Even, Odd, Par3, Par4, Par5, Special3,
            Other, None)

}  // namespace Tarsel
