/*
 * Drops rays from random points of a rectangle around the object and plants a copy of the prefab
 * where they land on the wanted surface. Start runs one pass and each press of the button another;
 * passes keep no record of their tufts, so later ones add to the earlier.
 */
#include "course/GrassGenerator.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/ImmediateGui.h"

namespace Tarsel {

int GrassGenerator::Generate() {
    if (!grassPrefab || numSprouts <= 0) {
        return 0;
    }
    engine::Random& random = engine::World::Current().random();
    const engine::Vector3 centre = transform().position();
    const engine::Vector3 scale = transform().lossyScale();
    // Half the plane's side in world units: a scale of 3 gives 15 either way. The rectangle
    // follows the world axes, whatever the object's rotation.
    const float halfX = kPlaneSize * 0.5f * scale.x;
    const float halfZ = kPlaneSize * 0.5f * scale.z;
    int made = 0;
    for (int i = 0; i < numSprouts; ++i) {
        const engine::Vector3 from(centre.x + random.Range(-halfX, halfX), centre.y,
                                   centre.z + random.Range(-halfZ, halfZ));
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                      layerMask) ||
            hit.collider == nullptr || !hit.collider->gameObject().CompareTag(surfaceTag)) {
            // A rejected point is not tried again, so a pass may make fewer tufts than numSprouts.
            continue;
        }
        // The first ray only decides whether the spot qualifies; this one overwrites hit, so the
        // tuft stands on the terrainMask surface.
        if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                      terrainMask)) {
            continue;
        }
        const engine::Quaternion rotation =
            randomRotation
                ? engine::Quaternion::Euler(-90.0f, 0.0f, static_cast<float>(random.Range(0, 180)))
                : grassPrefab->transform().rotation();
        engine::SceneObject& tuft = engine::Instantiate(*grassPrefab, hit.point, rotation);
        if (parentObject) {
            tuft.transform().SetParent(parentObject.get(), true);
        }
        ++made;
    }
    return made;
}

void GrassGenerator::Start() {
    Generate();
}

void GrassGenerator::Update() {
    if (engine::ImmediateGui::Button(kButtonRect, kButtonCaption)) {
        Generate();
    }
}

}  // namespace Tarsel
