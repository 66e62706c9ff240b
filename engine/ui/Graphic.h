#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Base of the interface elements that are drawn with a colour: images and rich-text labels.
// Fades change only the alpha of the colour.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

private:
    Color color_ = Color::white();
};

}  // namespace engine
