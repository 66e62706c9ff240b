#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The first four are the target-shot challenge's club types, the last four those of course play
// and the driving range.
ENGINE_ENUM(ClubType, "Tarsel.ClubType", Wood, Iron, Pitch, Putt, ClassicWood, ClassicIron,
            ClassicPitch, ClassicPutt)

}  // namespace Tarsel
