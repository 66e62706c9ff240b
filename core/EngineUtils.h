#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace Tarsel::Vantor {

// Scene-wide searches of the current world.
class EngineUtils {
public:
    // Every component of type T (or interface T) in the active scene, on inactive objects too:
    // roots in order, each hierarchy depth first.
    template <class T>
    static std::vector<T*> FindAllObjects() {
        std::vector<T*> found;
        engine::Scene* scene = engine::SceneManager::Get().active();
        if (scene == nullptr) {
            return found;
        }
        for (engine::SceneObject* root : scene->GetRootObjects()) {
            for (T* component : root->template GetComponentsInChildren<T>(true)) {
                found.push_back(component);
            }
        }
        return found;
    }

    // Every active object on that layer in the loaded scenes: scenes in load order, roots in
    // order, each hierarchy depth first.
    static std::vector<engine::SceneObject*> FindGameObjectsWithLayer(int layer);
};

}  // namespace Tarsel::Vantor
