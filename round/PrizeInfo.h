#pragma once

#include <cstdint>

#include "engine/net/Record.h"
#include "round/GameCodes.h"

namespace Tarsel {

// A coin prize won by a shot.
struct PrizeInfo {
    PrizeInfo() = default;
    PrizeInfo(PrizeType type_, std::int32_t quantity_) : type(type_), quantity(quantity_) {}

    PrizeType type = PrizeType::Achievement;
    std::int32_t quantity = 0;

    bool operator==(const PrizeInfo&) const = default;
};
ENGINE_RECORD(PrizeInfo, type, quantity);

}  // namespace Tarsel
