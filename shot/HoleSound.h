#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

namespace Tarsel {

// The sound of the ball dropping into the cup, on the cup's trigger volume.
class HoleSound : public engine::Component, public engine::ITriggerListener {
public:
    // Found on its own object when not set.
    engine::Ref<engine::AudioSource> audioSource;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarsel
