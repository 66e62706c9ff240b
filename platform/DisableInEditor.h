#pragma once

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// Objects that only the headset shows: switched off when the game runs in the editor.
class DisableInEditor : public engine::Component {
public:
    void Start() override {
        if (engine::Application::isEditor()) {
            gameObject().SetActive(false);
        }
    }
};

}  // namespace Tarsel
