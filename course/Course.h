#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The courses of the game; a member's name lower-cased is the course id.
ENGINE_ENUM(Course, "Tarsel.Course", none, quenby, forest, tropical, dubai)

}  // namespace Tarsel
