#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace Tarsel {

class ConvertUtil {
public:
    // ARGB packing: each channel x 255 rounded half to even, summed as A*2^24 + R*2^16 + G*2^8 + B
    // with 32-bit wrap-around, so a channel outside 0..1 carries into its neighbour.
    static std::int32_t ToInt(const engine::Color& color);
    static engine::Color ToColor(std::int32_t value);
};

}  // namespace Tarsel
