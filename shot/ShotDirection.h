#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class BallState;
class ClubSelector;

// The arrow on the ground at the ball that shows where the club face aims, while the player
// holds a grip button with the club near his stopped ball.
class ShotDirection : public engine::Component {
public:
    static constexpr float kRayLength = 10.0f;

    engine::Ref<BallState> ball;
    engine::Ref<ClubSelector> clubSelector;
    engine::Ref<engine::SceneObject> arrowConform;
    // From the ball to the arrow.
    engine::Vector3 offset;
    // Metres from the club end to the ball within which the arrow shows.
    float maxDistance = 0.5f;
    int terrainMask = -1;

    void Update() override;

private:
    bool Wanted() const;
};

}  // namespace Tarsel
