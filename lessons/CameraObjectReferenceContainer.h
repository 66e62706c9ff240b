/*
 * Maps a camera key to a scene object and, through that object's CameraHolder component, to the
 * camera it carries. Both getters answer nullptr when the key or a later step leads nowhere, so
 * callers must check.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "lessons/CameraHolder.h"
#include "lessons/KeyedRegistry.h"

namespace Tarsel {

ENGINE_ENUM(ECameraObject, "Tarsel.ECameraObject", none, camera1, camera2, camera3)

struct CameraObjectReference {
    ECameraObject m_eCameraObject = ECameraObject::none;
    engine::Ref<engine::SceneObject> m_cameraHolder;
};

class CameraObjectReferenceContainer
    : public KeyedRegistry<CameraObjectReferenceContainer, ECameraObject, CameraObjectReference> {
public:
    static ECameraObject KeyOf(const CameraObjectReference& e) { return e.m_eCameraObject; }
    engine::SceneObject* GetCameraHolder(ECameraObject key) const {
        const CameraObjectReference* e = Find(key, "CameraHolder [");
        return e != nullptr ? e->m_cameraHolder.get() : nullptr;
    }
    // Walks from entry to holder object, CameraHolder component and camera, stopping at the first
    // null. Until CameraHolder::OnCreate has run, a camera that was not set explicitly is still
    // null.
    engine::SceneObject* GetCameraObject(ECameraObject key) const {
        const CameraObjectReference* e = Find(key, "CameraObject [");
        engine::SceneObject* holder = e != nullptr ? e->m_cameraHolder.get() : nullptr;
        const CameraHolder* camera =
            holder != nullptr ? holder->GetComponent<CameraHolder>() : nullptr;
        return camera != nullptr ? camera->CameraObject() : nullptr;
    }
};

}  // namespace Tarsel
