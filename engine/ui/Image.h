#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture on a canvas: a sprite (shared texture) tinted by the graphic's colour.
class Image : public Graphic {
public:
    const std::shared_ptr<Texture>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Texture> sprite) { sprite_ = std::move(sprite); }

private:
    std::shared_ptr<Texture> sprite_;
};

}  // namespace engine
