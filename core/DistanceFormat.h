#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// Layouts of UnitSystem::FormatDistance.
ENGINE_ENUM(DistanceFormat, "Tarsel.DistanceFormat", _default = 0, _00 = 1, _000 = 2, _0u = 3,
            _0u0v = 4, _0f = 5, _0u1 = 6, _0u2 = 7)

}  // namespace Tarsel
