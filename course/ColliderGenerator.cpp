/*
 * Keyboard-driven tools that equip scenery with colliders, plus a small foliage reporter.
 * ColliderGenerator works on mesh renderers and uses its own tag, enabled flag and ArrayMask as
 * the settings to hand out, and Check compares objects with those same settings.
 * ForestCollidersGenerator instead places prefabs under trees, chosen by mesh, and finds them
 * again by name when deleting. Separately, a trigger volume passes foliage contacts to a
 * VegetationDetection, which logs them.
 */
#include "course/ColliderGenerator.h"

#include <utility>
#include <vector>

#include "course/ObstacleClearer.h"
#include "engine/core/Behaviours.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/xr/Keyboard.h"

namespace Tarsel {

namespace {

using engine::xr::KeyCode;

bool KeyDown(KeyCode key) {
    return engine::xr::CurrentKeyboard().GetKeyDown(static_cast<int>(key));
}

}  // namespace

void ColliderGenerator::Update() {
    if (KeyDown(KeyCode::G)) {
        Create();
    }
    if (KeyDown(KeyCode::D)) {
        Remove();
    }
    if (KeyDown(KeyCode::C)) {
        Check();
    }
}

// Works under container, or under the generator itself when none is set. An object that already
// has a mesh collider keeps it and its mesh, and only the enabled flag is brought into line, so a
// second run adds no duplicates. Masks are handed out only if the generator carries one, and an
// empty setTag leaves tags alone.
void ColliderGenerator::Create() {
    engine::SceneObject& root = container ? container->gameObject() : gameObject();
    const ArrayMask* ownMask = GetComponent<ArrayMask>();
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::SceneObject& object = renderer->gameObject();
        if (!setTag.empty()) {
            object.SetTag(setTag);
        }
        auto* collider = object.GetComponent<engine::MeshCollider>();
        if (collider == nullptr) {
            collider = &object.AddComponent<engine::MeshCollider>();
            if (auto* filter = object.GetComponent<engine::MeshFilter>()) {
                collider->SetSharedMesh(filter->sharedMesh());
            }
        }
        collider->SetEnabled(isEnabled);
        if (ownMask != nullptr) {
            auto* mask = object.GetComponent<ArrayMask>();
            if (mask == nullptr) {
                mask = &object.AddComponent<ArrayMask>();
            }
            mask->SetMask(ownMask);
        }
    }
}

// Removes the mesh colliders it finds whether or not Create added them, so hand-placed ones go
// too. Tags set by Create stay.
void ColliderGenerator::Remove() {
    const ArrayMask* ownMask = GetComponent<ArrayMask>();
    for (engine::MeshCollider* collider :
         gameObject().GetComponentsInChildren<engine::MeshCollider>(true)) {
        engine::Destroyer::DestroyComponentNow(*collider);
    }
    for (ArrayMask* mask : gameObject().GetComponentsInChildren<ArrayMask>(true)) {
        // The generator's own mask is the template of the others.
        if (mask != ownMask) {
            engine::Destroyer::DestroyComponentNow(*mask);
        }
    }
}

// Only logs errors and changes nothing. An empty setTag skips the tag test, and a missing mask
// counts as an error only when the generator has one to copy.
void ColliderGenerator::Check() {
    const bool hasMask = GetComponent<ArrayMask>() != nullptr;
    for (engine::MeshRenderer* renderer :
         gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::SceneObject& object = renderer->gameObject();
        if (!setTag.empty() && object.tag() != setTag) {
            engine::Log::Error("Tag not set: " + object.name());
        }
        auto* collider = object.GetComponent<engine::MeshCollider>();
        if (collider == nullptr) {
            engine::Log::Error("Collider not set: " + object.name());
        } else if (collider->enabled() != isEnabled) {
            engine::Log::Error("Collider enabled flag not set properly: " + object.name());
        }
        if (hasMask && object.GetComponent<ArrayMask>() == nullptr) {
            engine::Log::Error("Mask not set: " + object.name());
        }
    }
}

void ForestCollidersGenerator::Update() {
    if (KeyDown(KeyCode::G)) {
        Generate();
    }
    if (KeyDown(KeyCode::D)) {
        Delete();
    }
}

void ForestCollidersGenerator::Generate() {
    if (!treesContainer) {
        return;
    }
    // The table points at the members instead of copying them. Both pine tree meshes lead to the
    // same prefab.
    const std::pair<const std::shared_ptr<engine::Mesh>*, const engine::Ref<engine::SceneObject>*>
        pairs[] = {{&sharedMeshTree2Pine, &tree2PineCollidersPrefab},
                   {&sharedMeshKapokArbusto, &kapokArbustoPrefab},
                   {&sharedMeshPineTreeOne, &pineTreePrefab},
                   {&sharedMeshPineTreeTwo, &pineTreePrefab},
                   {&sharedMeshBush, &bushPrefab},
                   {&sharedMeshPineBush, &pineBushPrefab},
                   {&sharedMeshGrassMeadow, &grassMeadowPrefab},
                   {&sharedMeshArbustoForest, &arbustoForestPrefab}};
    std::vector<engine::Transform*> trees;
    for (int i = 0; i < treesContainer->childCount(); ++i) {
        trees.push_back(treesContainer->GetChild(i));
    }
    for (engine::Transform* tree : trees) {
        auto* filter = tree->gameObject().GetComponent<engine::MeshFilter>();
        // Trees without a mesh are left out here, so an unset mesh in the table, which is null,
        // can never match one.
        if (filter == nullptr || !filter->sharedMesh()) {
            continue;
        }
        for (const auto& [mesh, prefab] : pairs) {
            // Meshes are matched by identity, not by content or name, so a tree using a separate
            // copy of a mesh gets nothing. The search goes on after a match: a mesh assigned to
            // two entries places both prefabs. Entries without a prefab are passed over.
            if (*mesh == filter->sharedMesh() && *prefab) {
                engine::Instantiate(**prefab, *tree);
            }
        }
    }
}

void ForestCollidersGenerator::Delete() {
    if (!treesContainer) {
        return;
    }
    for (int i = 0; i < treesContainer->childCount(); ++i) {
        engine::Transform* tree = treesContainer->GetChild(i);
        // Children are gathered first and destroyed afterwards, because removing one during the
        // walk would shift the indexes: with clones at 0 and 1, destroying 0 would move the other
        // to 0 and the loop would step past it.
        std::vector<engine::SceneObject*> doomed;
        for (int j = 0; j < tree->childCount(); ++j) {
            engine::SceneObject& child = tree->GetChild(j)->gameObject();
            const std::string& name = child.name();
            // Generated objects are known only by these name parts, so a renamed clone stays, and
            // a hand-made child whose name contains either part is deleted. Only direct children
            // of a tree are examined.
            if (name.find("(Clone)") != std::string::npos ||
                name.find("(collider)") != std::string::npos) {
                doomed.push_back(&child);
            }
        }
        for (engine::SceneObject* child : doomed) {
            engine::Destroyer::DestroyObjectNow(*child);
        }
    }
}

const char* VegetationStuckName(VegetationStuck state) {
    switch (state) {
        case VegetationStuck::Far:
            return "Far";
        case VegetationStuck::Near:
            return "Near";
        case VegetationStuck::None:
            break;
    }
    // Reached for None and also for a value outside the enum, so the caller gets a valid string
    // either way.
    return "None";
}

void VegetationDetection::OnCreate() {
    stuckState = VegetationStuck::None;
    _rigidBody = GetComponent<engine::Rigidbody>();
}

void VegetationDetection::OnVegetationDetected(VegetationStuck /*stuckType*/) {
    engine::Log::Info(std::string("Tarsel: ") + VegetationStuckName(stuckState));
}

void VegetationDetectionCollider::OnTriggerEnter(engine::Collider& other) {
    // Other tags are ignored, as is foliage when no detection is assigned.
    if (other.gameObject().CompareTag("treeLeaves") && vegetationDetection) {
        vegetationDetection->OnVegetationDetected(stuckType);
    }
}

}  // namespace Tarsel
