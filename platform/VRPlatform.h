#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The VR device layer to install; the names are used as texts and the values as indexes.
ENGINE_ENUM(VRPlatform, "Tarsel.VRPlatform", Oculus, Pico, PlayStation, OpenXR)

}  // namespace Tarsel
