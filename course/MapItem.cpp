#include "course/MapItem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Tarsel {

void MapItem::SetHeight(float height) {
    // A marker with no height range stays at its rest size rather than dividing by zero.
    const float h = maxHeight > 0.0f ? std::clamp(height, 0.0f, maxHeight) : 0.0f;
    const float f = maxHeight > 0.0f ? h * (maxScale - 1.0f) / maxHeight + 1.0f : 1.0f;
    if (scalingObject) {
        scalingObject->SetLocalScale(engine::Vector3(f, f, f));
    }
    if (shadowObject && maxScale != 0.0f) {
        shadowObject->SetLocalPosition(
            engine::Vector3(-(f - 1.0f) * maxShadowDistance / maxScale, 0.0f, 0.0f));
    }
}

engine::Color MapItem::GetColor() const {
    if (scalingObject) {
        if (const auto* image = scalingObject->gameObject().GetComponent<engine::Image>()) {
            return image->color();
        }
    }
    return engine::Color::white();
}

}  // namespace Tarsel
