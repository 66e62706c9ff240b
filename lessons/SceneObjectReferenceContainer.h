/*
 * Looks up scene objects by ESceneObject key through the KeyedRegistry base, with KeyOf supplying
 * each entry's key.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "lessons/KeyedRegistry.h"

namespace Tarsel {

ENGINE_ENUM(ESceneObject, "Tarsel.ESceneObject", none, screen, player, ball, hole, tree)

struct SceneObjectReference {
    ESceneObject m_eSceneObject = ESceneObject::none;
    engine::Ref<engine::SceneObject> m_sceneObject;
};

class SceneObjectReferenceContainer
    : public KeyedRegistry<SceneObjectReferenceContainer, ESceneObject, SceneObjectReference> {
public:
    static ESceneObject KeyOf(const SceneObjectReference& e) { return e.m_eSceneObject; }
    // Null means either that no entry has the key or that the entry's reference is empty; the
    // caller cannot tell which.
    engine::SceneObject* GetSceneObject(ESceneObject key) const {
        const SceneObjectReference* e = Find(key, "SceneObject [");
        return e != nullptr ? e->m_sceneObject.get() : nullptr;
    }
};

}  // namespace Tarsel
