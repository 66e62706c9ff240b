#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// The rings that mark the teleport target: each sinks by `speed` a frame, widening, and starts
// again at the top. The halo grows with its distance from the headset, up to `maxScale`.
class TeleportHalo : public engine::Component {
public:
    static constexpr float kMinScale = 0.05f;

    std::vector<engine::Ref<engine::Transform>> circles;
    float speed = 0.05f;
    float initialPosY = 1.0f;
    float maxScale = 0.2f;
    float scaleDistance = 3.0f;
    bool highLight = false;

    void Start() override;
    void Update() override;
};

}  // namespace Tarsel
