/*
 * Builds a render texture on zeroed pixels after checking its size and depth.
 */
#include "engine/render/RenderTexture.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

// Called while the base class is being initialized, so a bad size is refused before any pixels are
// allocated. A 4 by 2 texture gets 4 * 2 * 4 = 32 zero bytes.
std::vector<std::uint8_t> Cleared(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("render texture size " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 4u);
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture("RenderTexture", width, height, Cleared(width, height)),
      depth_(depth),
      format_(format) {
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32) {
        throw std::invalid_argument("render texture depth " + std::to_string(depth));
    }
}

}  // namespace engine
