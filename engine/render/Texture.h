#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: RGBA8 pixels, top row first. Destroy() frees the pixels; holders keep a
// destroyed texture and can tell it is gone.
class Texture {
public:
    Texture() = default;
    // Throws std::invalid_argument unless pixels holds width * height * 4 bytes.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    struct Rgba {
        std::uint8_t r, g, b, a;
        bool operator==(const Rgba&) const = default;
    };
    // (0, 0) is the top-left pixel. Throws std::out_of_range outside the picture.
    Rgba GetPixel(int x, int y) const;

    bool destroyed() const { return destroyed_; }
    void Destroy();

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool destroyed_ = false;
};

}  // namespace engine
