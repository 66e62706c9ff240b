/*
 * The camera kinds; DebugDroneCam asks the camera manager for `Drone`.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

ENGINE_ENUM(CameraType, "Tarsel.CameraType", Demo, Start, Long, Pitch, Hole, Putt, Drone, Flexible)

}  // namespace Tarsel
