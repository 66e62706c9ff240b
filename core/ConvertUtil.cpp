#include "core/ConvertUtil.h"

#include <cmath>

namespace Tarsel {

namespace {

// The channel as a whole number of 1/255 steps, in a range where the sum below cannot overflow.
std::int64_t Channel(float c) {
    if (!std::isfinite(c)) {
        return 0;
    }
    // The product in single precision, as the packed colours were always computed.
    const double scaled = std::nearbyint(static_cast<double>(c * 255.0f));  // half to even
    const double limit = 4294967296.0;
    return static_cast<std::int64_t>(scaled < -limit ? -limit : (scaled > limit ? limit : scaled));
}

}  // namespace

std::int32_t ConvertUtil::ToInt(const engine::Color& color) {
    const std::int64_t sum = Channel(color.a) * (1LL << 24) + Channel(color.r) * (1LL << 16) +
                             Channel(color.g) * (1LL << 8) + Channel(color.b);
    // Wrap to 32 bits as the unsigned conversion defines it, then read the bits as signed.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

engine::Color ConvertUtil::ToColor(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return engine::Color(static_cast<float>((bits >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((bits >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(bits & 0xFF) / 255.0f,
                         static_cast<float>((bits >> 24) & 0xFF) / 255.0f);
}

}  // namespace Tarsel
