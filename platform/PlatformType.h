#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel::Platform {

// The headset platform whose services are installed; the names are used as texts.
ENGINE_ENUM(PlatformType, "Tarsel.Platform.PlatformType", Dummy, Oculus, Pico, PlayStation)

}  // namespace Tarsel::Platform
