#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// The club in hand.
class Club : public engine::Component {
public:
    float length = 1.0f;
    float scaleRef = 1.0f;
    engine::Ref<engine::Transform> offsetTweak;

    // Binds the club to the main ball and resets its tracking for a new shot.
    void Initialize();
    // Clears the hit flags of the last stroke.
    void OnStopBall() { hit = false; }
    void ResetScale();
    void UpdateScale();

    bool hit = false;
    bool initialized = false;
};

}  // namespace Tarsel
