#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture shown as it is (a video frame, a downloaded picture), through a rectangle of its
// texture coordinates.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Rect uvRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
