#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Components (or interfaces of components) of a type in every loaded scene of the current world:
// scenes in load order, roots in order, each hierarchy depth first.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Scene* scene : SceneManager::Get().loadedScenes()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            for (T* c : root->template GetComponentsInChildren<T>(includeInactive)) {
                found.push_back(c);
            }
        }
    }
    return found;
}

// Every component of a type in memory: the loaded scenes' objects, active or not, and their
// templates after them.
template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
    std::vector<T*> found = FindObjectsOfType<T>(true);
    for (Scene* scene : SceneManager::Get().loadedScenes()) {
        for (SceneObject* t : scene->GetTemplates()) {
            for (T* c : t->template GetComponentsInChildren<T>(true)) {
                found.push_back(c);
            }
        }
    }
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : SceneManager::Get().loadedScenes()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            if (T* c = root->template GetComponentInChildren<T>(includeInactive)) {
                return c;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
