/*
 * Finds a graphic's canvas and rectangle by component lookup on each call, and supplies the
 * default hit test, which accepts whenever the graphic is enabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::Raycast(const Vector2& /*screenPoint*/, const Camera* /*eventCamera*/) const {
    return isActiveAndEnabled();
}

}  // namespace engine
