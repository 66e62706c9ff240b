/*
 * Encodes RGBA pixels as an in-memory PNG through libpng's simplified API, and builds plain images
 * by filling the pixel buffer with one byte value.
 */
#include "tests/support/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstddef>

namespace testing_support {

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this only stores the space needed in `size`; the second call writes the
    // file and sets `size` to the bytes used.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> SolidPng(int width, int height, std::uint8_t shade) {
    const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), shade);
    return EncodePng(rgba, width, height);
}

}  // namespace testing_support
