#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Depth, RHalf };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

// A texture a camera renders into: its pixels start transparent black.
class RenderTexture : public Texture {
public:
    // Throws std::invalid_argument for a size that is not positive or a depth other than 0, 16,
    // 24 or 32 bits.
    RenderTexture(int width, int height, int depth,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

private:
    int depth_;
    RenderTextureFormat format_;
};

}  // namespace engine
