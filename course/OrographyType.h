#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// Relief preset of the generated putting green.
ENGINE_ENUM(OrographyType, "Tarsel.OrographyType", Easy, Medium, Hard)

}  // namespace Tarsel
