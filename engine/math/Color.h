#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Linear RGBA with float channels, nominally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Slightly warm (1, 235/255, 4/255), not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Channels in r, g, b, a order; an index outside 0..3 throws.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                throw std::out_of_range("Color index");
        }
    }
    // The cast lets the const version reuse the switch above; it only reads through the reference
    // and returns a copy.
    constexpr float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    // Perceived brightness (ITU-R BT.601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; RGBToHSV relies on this for its value channel.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel by channel (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: opaque white times 0.5 is (0.5, 0.5, 0.5, 0.5). WithAlpha can put it
    // back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Color& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    // A t outside 0..1 extrapolates: a channel going from 0.2 to 0.6 reaches 1.0 at t = 2.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    // Hexcone model. h is a fraction of a turn in [0, 1) (0 red, 1/3 green, 2/3 blue); greys
    // give h = 0 and s = 0.
    static void RGBToHSV(const Color& color, float& h, float& s, float& v) {
        float mx = color.maxColorComponent();
        float mn = Mathf::Min(Mathf::Min(color.r, color.g), color.b);
        float delta = mx - mn;
        v = mx;
        // Black has mx = 0, so its saturation is set directly instead of dividing by zero.
        s = mx > 0.0f ? delta / mx : 0.0f;
        // Leave before delta is used as a divisor below.
        if (delta <= 0.0f) {
            h = 0.0f;
            return;
        }
        float sixths;
        // The largest channel picks the third of the wheel, and the difference of the other two
        // shifts the hue by up to a sixth of a turn either way. mx is a copy of one channel, so
        // exact comparison works. On a tie such as (1, 1, 0) the red branch gives 1, and the green
        // one would give 2 - 1 = 1 as well.
        if (mx == color.r) {
            sixths = (color.g - color.b) / delta;
        } else if (mx == color.g) {
            sixths = 2.0f + (color.b - color.r) / delta;
        } else {
            sixths = 4.0f + (color.r - color.g) / delta;
        }
        h = sixths / 6.0f;
        // Reds leaning towards blue come out negative: (1, 0, 0.5) has sixths = -0.5, so h is
        // about -0.083 and wraps to 0.917.
        if (h < 0.0f) {
            h += 1.0f;
        }
        // A tiny negative h plus 1 can round to exactly 1, which must become 0.
        if (h >= 1.0f) {
            h -= 1.0f;
        }
    }
    // Opaque colour from hue (wrapped into one turn), saturation and value.
    static Color HSVToRGB(float h, float s, float v) {
        // Without saturation the hue has no effect and every channel equals the value.
        if (s <= 0.0f) {
            return {v, v, v, 1.0f};
        }
        float hue = Mathf::Repeat(h, 1.0f) * 6.0f;
        int sector = static_cast<int>(std::floor(hue));
        float f = hue - static_cast<float>(sector);
        // p is the lowest channel, q falls from v to p across a sector and t rises from p to v.
        // For h = 1/12, s = 1, v = 1: hue = 0.5, sector = 0, f = 0.5, p = 0 and t = 0.5, which
        // gives the orange (1, 0.5, 0).
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // Repeat can round up to exactly 1, which makes sector 6; the remainder sends it back to
        // red.
        switch (sector % 6) {
            case 0:
                return {v, t, p, 1.0f};
            case 1:
                return {q, v, p, 1.0f};
            case 2:
                return {p, v, t, 1.0f};
            case 3:
                return {p, q, v, 1.0f};
            case 4:
                return {t, p, v, 1.0f};
            default:
                return {v, p, q, 1.0f};
        }
    }
};

constexpr Color operator*(float s, const Color& c) {
    return c * s;
}

}  // namespace engine

#include "engine/math/Color32.h"
