#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerListener.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Transform;
}

namespace Tarsel {

class BallState;

// The splash of a ball falling into water, on the water's volume: the particles and sound play
// where the ball went in, once, and the ball stops there in the water.
class TriggerParticles : public engine::Component, public engine::ITriggerListener {
public:
    static constexpr int kWaterLayerMask = 1 << 4;

    // Moved to the splash.
    std::vector<engine::Ref<engine::Transform>> transforms;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    // Empty accepts any collider.
    std::string triggerTag;
    engine::Vector3 offset;
    int layerMask = kWaterLayerMask;
    engine::Ref<engine::AudioSource> audioSource;
    // On the volume's entries; otherwise a ray along the ball's last step every fixed step.
    bool colliderBased = true;
    // The ball of the sweep; the game's ball when not set.
    engine::Ref<BallState> ball;

    // The game's ball is in water: stopped and held there, its trail no longer drawn.
    static void SetBallAtPond();

    void OnTriggerEnter(engine::Collider& other) override;
    void FixedUpdate() override;

private:
    void Splash(const engine::Vector3& at, bool onVolume);
};

}  // namespace Tarsel
