#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The states and inputs that lesson texts name; fixed in the program.
ENGINE_ENUM(ESMState, "Tarsel.ESMState", none, welcome1, lesson1_1_description, lesson1_1_exercise,
            lesson1_2_description, lesson1_2_exercise, lesson1_end)

ENGINE_ENUM(EInput, "Tarsel.EInput", none, scene_start, sequence_end, player_swing_ok,
            player_swing_bad, player_swing_retries, player_any_swing, teacher_end,
            teacher_end_description)

}  // namespace Tarsel
