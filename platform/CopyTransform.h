#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// Keeps an object at another's world position and rotation.
class CopyTransform : public engine::Component {
public:
    engine::Ref<engine::Transform> observedTransform;
    // Its own transform when none is set.
    engine::Ref<engine::Transform> destinationTransform;
    bool copyPosition = true;
    bool copyRotation = true;
    bool copyOnStart = true;
    bool copyOnEnable = true;
    bool copyOnUpdate = true;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Copy();
};

}  // namespace Tarsel
