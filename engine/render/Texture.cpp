/*
 * Checks a picture's pixel buffer when it is built, reads single pixels from it and frees it.
 */
#include "engine/render/Texture.h"

#include <stdexcept>

namespace engine {

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("texture size does not match its pixels");
    }
}

Texture::Rgba Texture::GetPixel(int x, int y) const {
    // Width and height outlive Destroy(), so the flag is what stops a read from the emptied
    // buffer.
    if (destroyed_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("pixel outside the texture");
    }
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::Destroy() {
    destroyed_ = true;
    std::vector<std::uint8_t>().swap(pixels_);
}

}  // namespace engine
