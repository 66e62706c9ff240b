#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// A flat picture on its object, tinted by a colour. Nothing is drawn in this build: the sprite's
// texture, pivot and scale are what the game reads.
class SpriteRenderer : public Renderer {
public:
    Color color = Color::white();
    // The picture (the whole texture), its pivot in fractions of its size and its pixels per
    // world unit.
    std::shared_ptr<Texture> sprite;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // The sprite's size in world units; zero without one.
    Vector2 size() const {
        if (!sprite || pixelsPerUnit <= 0.0f) {
            return Vector2(0.0f, 0.0f);
        }
        return Vector2(static_cast<float>(sprite->width()) / pixelsPerUnit,
                       static_cast<float>(sprite->height()) / pixelsPerUnit);
    }
};

}  // namespace engine
