#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class CameraFlexible : public engine::Component {
public:
    engine::Ref<engine::SceneObject> lastBallHit;

    // Creates the last-hit marker when it does not exist.
    void CheckLastBallHit();
};

}  // namespace Tarsel
