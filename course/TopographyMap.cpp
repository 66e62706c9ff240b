/*
 * Measures the world-space height range of the `topography` mesh once per enabling and writes it
 * to two shader properties of its renderer's material. Without a mesh or a renderer the material
 * stays untouched.
 */
#include "course/TopographyMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tarsel {

void TopographyMap::OnEnable() {
    if (!topography) {
        return;
    }
    const auto* filter = topography->GetComponent<engine::MeshFilter>();
    auto* renderer = topography->GetComponent<engine::MeshRenderer>();
    if (filter == nullptr || !filter->sharedMesh() || renderer == nullptr) {
        return;
    }
    float lowest = 100000.0f;
    float highest = -100000.0f;
    for (const engine::Vector3& v : filter->sharedMesh()->vertices()) {
        const float y = transform().TransformPoint(v).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // The shader reads the lowest point along whichever local axis the world's up maps to most.
    const engine::Vector3 p =
        transform().InverseTransformPoint(engine::Vector3(0.0f, lowest, 0.0f));
    // Keeps the component of largest magnitude with its sign: (0.1, -3, 2) gives -3. On a tie the
    // earlier axis stays.
    float position = p.x;
    if (std::fabs(p.y) > std::fabs(position)) {
        position = p.y;
    }
    if (std::fabs(p.z) > std::fabs(position)) {
        position = p.z;
    }
    renderer->material()->SetFloat("_lowestPosition", position);
    // This is a span in world units, not a top coordinate: heights from -2 to 5 give 7.
    renderer->material()->SetFloat("_maxHeight", highest - lowest);
}

}  // namespace Tarsel
