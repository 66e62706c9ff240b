#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;

// One thing a pointer's ray hit, as a raycaster reports it.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    BaseRaycaster* module = nullptr;
    float distance = 0.0f;
    // Place in the raycaster's own list of results.
    int index = 0;
    // Draw order of the graphic hit (0 for 3D hits).
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool isValid() const { return module != nullptr && gameObject; }
    void Clear() { *this = RaycastResult(); }
};

}  // namespace engine
