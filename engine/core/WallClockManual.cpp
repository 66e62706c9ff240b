/*
 * Sets the manual clock from a DateTime by storing its wall time.
 */
#include "engine/core/WallClockManual.h"

#include "engine/core/DateTime.h"

namespace engine {

WallClockManual::WallClockManual(const DateTime& start) {
    Set(start);
}

void WallClockManual::Set(const DateTime& now) {
    now_ = now.ToWallTime();
}

}  // namespace engine
