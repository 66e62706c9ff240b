/*
 * Measures the distance to the reference on enabling and again in each late update, then shows and
 * scales, or hides. Without a reference nothing changes.
 */
#include "platform/AdaptiveSize.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

void AdaptiveSize::OnEnable() {
    // A reference that is already set is kept.
    if (!referenceTransform) {
        if (engine::SceneObject* camera = engine::SceneObject::FindWithTag(kMainCameraTag)) {
            referenceTransform = &camera->transform();
        }
    }
    Adapt();
}

void AdaptiveSize::Adapt() {
    if (!referenceTransform) {
        return;
    }
    const float d =
        engine::Vector3::Distance(transform().position(), referenceTransform->position());
    if (d >= minDistanceToBeVisible) {
        if (visibleObject) {
            visibleObject->SetActive(true);
        }
        // With the default factor 1 and minimum 0.2, a distance of 3 gives scale 3, and 0.1 gives
        // 0.2.
        const float scale = std::max(minScale, d * distanceFactor);
        transform().SetLocalScale(engine::Vector3(scale, scale, scale));
    } else if (visibleObject) {
        visibleObject->SetActive(false);
    }
}

}  // namespace Tarsel
