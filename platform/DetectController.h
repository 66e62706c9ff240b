#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The warning that the hand controller is missing: shown once the controller has been missing
// for a whole second, hidden as soon as it is back.
class DetectController : public engine::Component {
public:
    static constexpr float kShowDelay = 1.0f;

    engine::Ref<engine::SceneObject> noControllerMessage;
    bool testDisconnected = false;

    void Start() override;
    void Update() override;

private:
    void Check();
};

}  // namespace Tarsel
