#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace Tarsel {

// The grass or sand thrown up at the hit, stronger the faster the ball leaves.
class BallParticles : public engine::Component {
public:
    engine::Vector3 positionIncrement{0.0f, 0.05f, 0.0f};
    // Degrees the burst is tilted from the flight towards the sky.
    float angleIncrement = 8.0f;
    // One system per strength level.
    std::vector<engine::Ref<engine::ParticleSystem>> particlesGrass;
    std::vector<engine::Ref<engine::ParticleSystem>> particlesBunker;
    int maxLevels = 3;
    // The ball speed (m/s) of the top level.
    float maxForce = 60.0f;

    // At the hit, while the ball still has the lie it was struck from.
    void OnClubHit();
    // 1 to maxLevels, or 0 for no burst.
    int Level(float speed, bool bunker) const;
};

}  // namespace Tarsel
