#pragma once

#include "engine/core/WallClock.h"

namespace engine {

// The machine's clock and time zone.
class WallClockSystem : public WallClock {
public:
    WallTime Now() const override;
};

}  // namespace engine
