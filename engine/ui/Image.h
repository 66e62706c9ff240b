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
    // The part of the picture drawn, 0 to 1 (a filled image: bars, growing backgrounds).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) {
        fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    }

private:
    std::shared_ptr<Texture> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
