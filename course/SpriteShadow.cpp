/*
 * Keeps the blob on the floor below `origin` by casting one ray down in each LateUpdate that gets
 * that far, then colouring the sprites from the height found. OnEnable detaches the object from
 * its parent and Start makes the sprites transparent, so nothing shows until the first colouring.
 */
#include "course/SpriteShadow.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarsel {

void SpriteShadow::OnEnable() {
    // Remembers that a container was once set, so LateUpdate can tell a destroyed one from one
    // never assigned.
    hadContainer_ = hadContainer_ || static_cast<bool>(container);
    transform().SetParent(nullptr, true);
}

void SpriteShadow::Start() {
    for (const auto& sprite : renderers) {
        if (sprite) {
            engine::Color clear = sprite->color;
            clear.a = 0.0f;
            sprite->color = clear;
        }
    }
    framesToHide = 0;
}

void SpriteShadow::ShowShadow(float distance) {
    // Without a height for the gradients' end, any height above the floor is their end.
    const float t = maxDistance > 0.0f ? std::clamp(distance / maxDistance, 0.0f, 1.0f)
                                       : (distance > 0.0f ? 1.0f : 0.0f);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (renderers[i]) {
            renderers[i]->color = rendererGradient[i].Evaluate(t) * intensity;
        }
    }
}

void SpriteShadow::LateUpdate() {
    if (hadContainer_ && !container) {
        engine::Destroy(gameObject());
        return;
    }
    if (container && !container->gameObject().activeInHierarchy()) {
        transform().SetParent(container.get(), true);
        return;
    }
    if (!origin) {
        return;
    }
    engine::RaycastHit hit;
    // The ray starts `kRayLift` above the origin, so an origin level with the floor still hits it.
    // The lift comes off again below: a hit at 1.5 means a height of 0.5.
    const engine::Vector3 from = origin->position() + engine::Vector3::up() * kRayLift;
    if (engine::Physics::Raycast(from, engine::Vector3::down(), hit, kRayLength, floorLayer)) {
        transform().SetPosition(hit.point + engine::Vector3::up() * floorMargin);
        transform().SetRotation(engine::Quaternion::LookRotation(-hit.normal, origin->right()));
        framesToHide = 0;
        ShowShadow(hit.distance - kRayLift);
        return;
    }
    // Up to three misses in a row keep the last look, which avoids flicker over small gaps.
    if (++framesToHide > maxFramesToHide) {
        ShowShadow(2.0f * maxDistance);
        // Pinned so the counter cannot grow without limit.
        framesToHide = maxFramesToHide + 1;
    }
}

}  // namespace Tarsel
