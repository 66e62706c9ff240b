#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

// The bytes of a PNG file holding `rgba` (width x height pixels, four bytes each).
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);
// The bytes of a PNG file of one grey shade, opaque or not as `shade` says for every channel.
std::vector<std::uint8_t> SolidPng(int width, int height, std::uint8_t shade);

}  // namespace testing_support
