#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The unit system that lengths and speeds are shown in: metres, centimetres and km/h, or
// yards, feet, inches and mph. Inside the game everything stays metric.
ENGINE_ENUM(DistanceUnits, "Tarsel.DistanceUnits", Metric = 0, US = 1)

}  // namespace Tarsel
