/*
 * Holds a colour in four bytes, converts it to and from Color, and blends directly on the bytes.
 * Converting from Color is explicit because it loses precision and range; a colour taken through
 * ToColor and back keeps its bytes.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

// RGBA with one byte per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
    // Channels clamped to 0..1 and rounded to the nearest byte.
    constexpr explicit Color32(const Color& c)
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static constexpr Color32 Lerp(const Color32& from, const Color32& to, float t) {
        t = Mathf::Clamp01(t);
        return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t),
                LerpByte(from.a, to.a, t)};
    }

    constexpr bool operator==(const Color32& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color32& o) const { return !(*this == o); }

private:
    static constexpr std::uint8_t ToByte(float channel) {
        // NaN would slip through the clamp; it becomes 0.
        float c = channel == channel ? Mathf::Clamp01(channel) : 0.0f;
        // Adding 0.5 makes the truncating cast round: 0.5 becomes 128, and 1 becomes 255.5 and is
        // cut to 255.
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }
    static constexpr std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t) {
        // The bytes are promoted to int, so to - from may be negative: 200 to 100 at t = 0.25
        // gives 175.5, stored as 175. t must already be clamped, or the sum could leave the byte
        // range.
        return static_cast<std::uint8_t>(from + (to - from) * t + 0.5f);
    }
};

}  // namespace engine
