/*
 * Checks the pixel layout of Texture, its refusal of sizes that do not fit the data, and its state
 * after Destroy.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Texture.h"

namespace {

using engine::Texture;

TEST(TextureTest, HoldsPixelsTopRowFirst) {
    Texture texture("t", 2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_EQ(texture.GetPixel(0, 0), (Texture::Rgba{1, 2, 3, 4}));
    // Four bytes a pixel, row by row: (1, 1) starts at (1 * 2 + 1) * 4 = 12, where the value 13
    // stands.
    EXPECT_EQ(texture.GetPixel(1, 1), (Texture::Rgba{13, 14, 15, 16}));
    EXPECT_THROW(texture.GetPixel(2, 0), std::out_of_range);
    EXPECT_THROW(texture.GetPixel(0, -1), std::out_of_range);
}

TEST(TextureTest, RefusesPixelsThatDoNotMatchTheSize) {
    EXPECT_THROW(Texture("t", 2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(Texture("t", -1, 2, {}), std::invalid_argument);
}

TEST(TextureTest, DestroyFreesPixelsAndIsVisible) {
    Texture texture("t", 1, 1, {1, 2, 3, 4});
    EXPECT_FALSE(texture.destroyed());
    texture.Destroy();
    EXPECT_TRUE(texture.destroyed());
    EXPECT_TRUE(texture.pixels().empty());
    EXPECT_EQ(texture.width(), 1);
    // The size stays 1 x 1 after Destroy, so a check against width and height alone would let this
    // read reach the freed pixels.
    EXPECT_THROW(texture.GetPixel(0, 0), std::out_of_range);
}

}  // namespace
