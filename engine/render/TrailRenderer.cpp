/*
 * Records the object's path as points while emitting.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    if (!emitting) {
        return;
    }
    const Vector3 position = transform().position();
    // An empty trail takes its first point without a distance test.
    if (!points_.empty() && Vector3::Distance(points_.back(), position) < minVertexDistance) {
        return;
    }
    points_.push_back(position);
}

}  // namespace engine
