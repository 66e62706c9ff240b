#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The kind of a counted course round.
ENGINE_ENUM(GolfCourseType, "Tarsel.GolfCourseType", RoundV, RoundNV, Ulvar, Special, EventShow,
            None)

}  // namespace Tarsel
