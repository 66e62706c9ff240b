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
    // Wider or taller pictures are refused before anything is allocated.
    static constexpr int kMaxSide = 16384;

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
