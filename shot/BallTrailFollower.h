#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"

namespace Tarsel {

// Keeps the trail on the game's ball, a couple of frames after it was enabled so that the jump
// to the hit position leaves no streak; a putt's trail stops over the cup or a bunker.
class BallTrailFollower : public engine::Component {
public:
    // The cups' layers and the layers under which bunkers lie.
    int ballCollider = -1;
    int grass = -1;
    engine::Ref<engine::TrailRenderer> trail;
    bool isGreenTrail = true;
    int skipNextFrames = 2;
    int ignoreNextPos = 0;

    void OnEnable() override;
    void Update() override;
};

}  // namespace Tarsel
