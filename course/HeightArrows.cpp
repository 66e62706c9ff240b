/*
 * Samples a green with downward rays on a staggered grid and places a coloured arrow wherever the
 * tilt passes a threshold. GenerateArrows replaces the whole layout and parents the arrows to this
 * object, so Show and Hide need to switch only the object itself.
 */
#include "course/HeightArrows.h"

#include <algorithm>
#include <memory>

#include "course/ConformBase.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tarsel {

void HeightArrows::Start() {
    if (generateAtStart) {
        GenerateArrows();
    }
}

float HeightArrows::CalcIntensity(float dot) const {
    const float range = maxSlope - minSlope;
    // Without a usable range the division below would fail, so the colour becomes a plain step at
    // minSlope.
    if (range <= 0.0f) {
        return 1.0f - dot > minSlope ? 1.0f : 0.0f;
    }
    // With the default slopes, a dot of 0.9835 gives (0.0165 - 0.003) / 0.027 = 0.5, the middle of
    // the gradient.
    return std::clamp(1.0f - dot - minSlope, 0.0f, range) / range;
}

void HeightArrows::GenerateArrows() {
    // Old arrows go before the settings are checked, so a missing prefab leaves an empty layout
    // and not a stale one.
    for (const auto& arrow : arrows_) {
        if (arrow) {
            engine::Destroy(*arrow);
        }
    }
    arrows_.clear();
    // A separation of zero or less would keep the loops below from ever ending.
    if (!arrowPrefab || separation <= 0.0f) {
        return;
    }
    const engine::Vector3 p = transform().position();
    const engine::Vector3 s = transform().localScale();
    const float z0 = p.z - 5.0f * s.z;
    const float z1 = p.z + 5.0f * s.z;
    const float x0 = p.x - 5.0f * s.x;
    const float x1 = p.x + 5.0f * s.x;
    int row = 0;
    for (float z = z0; z < z1; z += separation, ++row) {
        // Odd rows start half a step further on, 1.15 for the default separation of 2.3.
        for (float x = x0 + (row % 2 == 1 ? separation / 2.0f : 0.0f); x < x1; x += separation) {
            const engine::Vector3 origin(x, p.y, z);
            engine::RaycastHit grass;
            if (!engine::Physics::Raycast(origin, engine::Vector3::down(), grass,
                                          engine::Mathf::Infinity, grassMask) ||
                grass.collider == nullptr || grass.collider->gameObject().tag() != "green") {
                continue;
            }
            engine::RaycastHit ground;
            if (!engine::Physics::Raycast(origin, engine::Vector3::down(), ground,
                                          engine::Mathf::Infinity, terrainMask)) {
                continue;
            }
            // For a unit normal this is the cosine of the tilt. The default minSlope puts the
            // limit at 0.997, about 4.4 degrees; flatter spots get no arrow, and have hardly any
            // horizontal direction to point in.
            const float d = engine::Vector3::Dot(ground.normal, engine::Vector3::up());
            if (!(d < 1.0f - minSlope)) {
                continue;
            }
            // The horizontal part of a surface normal leans towards the downhill side.
            const engine::Vector3 downhill =
                engine::Vector3(ground.normal.x, 0.0f, ground.normal.z).normalized();
            engine::SceneObject& arrow = engine::Instantiate(
                *arrowPrefab, ground.point,
                engine::Quaternion::LookRotation(downhill, engine::Vector3::up()));
            arrow.transform().SetParent(&transform(), true);
            // Recorded before the child is looked at, so an arrow without one is still removed by
            // the next layout.
            arrows_.emplace_back(&arrow);
            if (arrow.transform().childCount() == 0) {
                continue;
            }
            engine::SceneObject& child = arrow.transform().GetChild(0)->gameObject();
            if (auto* conform = child.GetComponent<QuadConform>()) {
                // The arrow is fitted once, here, and not again on each update.
                conform->conformOnUpdate = false;
                conform->Conform();
            }
            if (auto* renderer = child.GetComponent<engine::MeshRenderer>()) {
                // Each arrow its own colour: a material of its own.
                auto material = std::make_shared<engine::Material>(*renderer->material());
                material->SetColor("_BaseColor", gradient.Evaluate(CalcIntensity(d)));
                renderer->SetMaterial(std::move(material));
            }
        }
    }
}

void HeightArrows::Show() {
    // The preference is read only at this call, so a changed setting shows at the next one.
    gameObject().SetActive(world().prefs().GetInt("arrowToggle", 1) == 1);
}

void HeightArrows::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Tarsel
