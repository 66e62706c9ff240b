#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The surface a ball lies on; the index of every per-surface table of the ball models.
ENGINE_ENUM(TurfZone, "Tarsel.TurfZone", Green, Fairway, FirstCut, Rough, Bunker, Hazard,
            OutOfBounds)

}  // namespace Tarsel
