#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Base of the interface elements that are drawn with a colour: images and rich-text labels.
// Fades change only the alpha of the colour. A graphic is drawn by the nearest canvas above it;
// raycast targets are what pointers hit.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    bool raycastTarget = true;

    // Place in its canvas's draw order, as last counted by the canvas; -1 while not drawn.
    int depth() const { return isActiveAndEnabled() ? depth_ : -1; }
    void SetDepth(int depth) { depth_ = depth; }

    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    // The graphic's own test of a screen point that lies on its rectangle: whether it takes the
    // hit there. A drawn graphic takes it; subclasses may refuse (transparent parts).
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

private:
    Color color_ = Color::white();
    int depth_ = -1;
};

}  // namespace engine
