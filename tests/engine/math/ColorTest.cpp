/*
 * Checks conversion between RGB and HSV, colour arithmetic, and rounding between float and byte
 * colours. Known values pin the HSV formula, and a grid of colours then confirms that converting
 * there and back loses nothing that matters.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace {

using engine::Color;
using engine::Color32;

TEST(Color, KnownHsvValues) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (1, 0, 0.5) red is largest, so the hue is (0 - 0.5) /
    // 6 = -1/12, which wraps to 11/12. Greys have no hue and report 0.
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3, 1.0f, 1.0f},
        {Color::cyan(), 0.5f, 1.0f, 1.0f},
        {Color::magenta(), 5.0f / 6, 1.0f, 1.0f},
        {Color(1.0f, 0.0f, 0.5f), 11.0f / 12, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color::gray(), 0.0f, 0.0f, 0.5f},
        {Color::black(), 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Starts outside the valid range, so an output the conversion fails to write is noticed.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
    }
}

TEST(Color, HsvRoundTrips) {
    for (int ri = 0; ri <= 8; ++ri) {
        for (int gi = 0; gi <= 8; ++gi) {
            for (int bi = 0; bi <= 8; ++bi) {
                // Eighths are exact in binary, so the inputs bring no rounding error of their own.
                Color c(static_cast<float>(ri) / 8.0f, static_cast<float>(gi) / 8.0f,
                        static_cast<float>(bi) / 8.0f);
                float h, s, v;
                Color::RGBToHSV(c, h, s, v);
                ASSERT_GE(h, 0.0f);
                // Hue stays below 1 because a full turn is the same colour as 0.
                ASSERT_LT(h, 1.0f);
                Color back = Color::HSVToRGB(h, s, v);
                ASSERT_NEAR(back.r, c.r, 1e-5f);
                ASSERT_NEAR(back.g, c.g, 1e-5f);
                ASSERT_NEAR(back.b, c.b, 1e-5f);
                // HSV carries no alpha, so the colour comes back opaque.
                ASSERT_EQ(back.a, 1.0f);
            }
        }
    }
    // Hue wraps: a full turn is red again.
    Color red = Color::HSVToRGB(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(red, Color::red());
}

TEST(Color, ArithmeticAndGrayscale) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The factor is clamped to 1, so the result does not overshoot white.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    // The product is taken per channel, alpha included.
    EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::green().grayscale(), 0.587f);
    EXPECT_EQ(Color::clear().a, 0.0f);
}

TEST(Color32, ConversionsRoundToNearest) {
    EXPECT_EQ(Color32(Color(0.5f, 1.0f, 0.0f, 1.0f)), Color32(128, 255, 0, 255));
    // Scaled by 255 these are about 126.99, 0.51, 0.48 and 127.5, giving 127, 1, 0 and 128.
    // Truncation would give 126 and 0 for the first two.
    EXPECT_EQ(Color32(Color(0.498f, 0.002f, 0.0019f, 0.5f)), Color32(127, 1, 0, 128));
    // Channels outside 0 to 1 are clamped before conversion, so they cannot wrap around in a byte.
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.0f, 1.0f)), Color32(255, 0, 0, 255));
    // Covers all 256 byte values, so going through float is shown to be lossless.
    for (int i = 0; i < 256; ++i) {
        auto byte = static_cast<std::uint8_t>(i);
        Color32 c(byte, byte, byte, byte);
        ASSERT_EQ(Color32(c.ToColor()), c);
    }
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f),
              Color32(128, 50, 5, 128));
}

}  // namespace
