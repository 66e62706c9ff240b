#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A flat picture on its object, tinted by a colour. Nothing is drawn in this build.
class SpriteRenderer : public Renderer {
public:
    Color color = Color::white();
};

}  // namespace engine
