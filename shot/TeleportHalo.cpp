/*
 * Animates a stack of sinking rings and a base halo around one target. Start spreads the rings
 * over the height and collects their materials; Update then scales the whole halo, moves each ring
 * and recolours it from that ring's height. Both index materials by the position in circles, so
 * the two lists must keep the same order.
 */
#include "shot/TeleportHalo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "round/GolfManager.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

using engine::Vector3;

void TeleportHalo::Start() {
    const float n = static_cast<float>(circles.size());
    // Sized to circles in advance, so an unset ring leaves a null entry instead of shifting the
    // later ones.
    materials.assign(circles.size(), nullptr);
    for (std::size_t i = 0; i < circles.size(); ++i) {
        if (!circles[i]) {
            continue;
        }
        if (auto* renderer = circles[i]->gameObject().GetComponent<engine::Renderer>()) {
            materials[i] = renderer->material();
        }
        engine::Transform& ring = *circles[i];
        const Vector3 p = ring.localPosition();
        // Even spacing from the top: four rings with initialPosY 1 start at 1, 0.75, 0.5 and 0.25.
        ring.SetLocalPosition(
            Vector3(p.x, initialPosY - initialPosY / n * static_cast<float>(i), p.z));
        ring.SetLocalScale(Vector3::one());
    }
    baseMaterial = baseHalo ? baseHalo->material() : nullptr;
    if (!materials.empty() && materials[0]) {
        baseColor = materials[0]->GetColor(kColorProperty);
    }
    highLight = false;
}

void TeleportHalo::Update() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->playerSetter) {
        const PlayerSetter& rig = *gm->playerSetter;
        const Vector3 head =
            rig.headCamera ? rig.headCamera->transform().position() : rig.transform().position();
        Vector3 d = transform().position() - head;
        // Height is left out, so the size depends on the ground distance alone.
        d.y = 0.0f;
        const float distance = d.magnitude();
        // With the defaults, 0.3 away gives a scale of 0.1 and anything from 0.6 on gives 0.2. The
        // first branch also avoids dividing by a zero scaleDistance. std::clamp needs maxScale to
        // be at least kMinScale.
        const float s = distance >= scaleDistance
                            ? maxScale
                            : std::clamp(distance / scaleDistance, kMinScale, maxScale);
        transform().SetLocalScale(Vector3(s, s, s));
    }
    const engine::Color c = highLight ? kHighLightColor : baseColor;
    if (baseMaterial) {
        baseMaterial->SetColor(kColorProperty, c);
    }
    for (std::size_t i = 0; i < circles.size(); ++i) {
        if (!circles[i]) {
            continue;
        }
        engine::Transform& ring = *circles[i];
        Vector3 p = ring.localPosition();
        float y = p.y - speed;
        if (y < 0.0f) {
            y = initialPosY;
        }
        p.y = y;
        ring.SetLocalPosition(p);
        // f runs from 0 at the top to 1 at the ground, so initialPosY must not be zero. The width
        // grows from 0.4 to 1.4, mostly near the ground: halfway down it is only about 0.49. The
        // colour factor is 0.5 at the top.
        const float f = (initialPosY - y) / initialPosY;
        const float grow = std::pow(f, 3.5f) + 0.4f;
        ring.SetLocalScale(Vector3(grow, grow, 1.0f));
        // A ring fades out over the last 0.2 of its fall and is at full colour from halfway.
        if (i < materials.size() && materials[i]) {
            materials[i]->SetColor(kColorProperty,
                                   c * (y < 0.2f ? y / 0.2f : std::min(f + 0.5f, 1.0f)));
        }
    }
}

}  // namespace Tarsel
