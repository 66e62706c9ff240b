#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// Carries a lesson camera: its first child when none is set.
class CameraHolder : public engine::Component {
public:
    engine::Ref<engine::SceneObject> m_cameraObject;
    engine::SceneObject* CameraObject() const { return m_cameraObject.get(); }

    void OnCreate() override {
        if (!m_cameraObject && !gameObject().children().empty()) {
            m_cameraObject = gameObject().children().front().get();
            m_cameraObject->SetActive(true);
        }
    }
};

}  // namespace Tarsel
