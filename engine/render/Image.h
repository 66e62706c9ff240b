#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Decoding of downloaded pictures (PNG, JPEG) into textures.
class Image {
public:
    // Wider or taller pictures, or ones with more pixels (64 MiB as RGBA), are refused before
    // anything is allocated: a few compressed bytes can claim a picture of gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{4096} * 4096;

    struct Result {
        std::shared_ptr<Texture> texture;
        std::string error;  // empty on success
        bool ok() const { return texture != nullptr; }
    };

    // Any input is safe: truncated, corrupt or unknown data gives an error text.
    static Result Decode(std::span<const std::uint8_t> bytes, std::string name = {});
    static Result DecodePng(std::span<const std::uint8_t> bytes, std::string name = {});
    static Result DecodeJpeg(std::span<const std::uint8_t> bytes, std::string name = {});
};

}  // namespace engine
