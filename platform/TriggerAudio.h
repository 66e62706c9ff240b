#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

namespace Tarsel {

// Plays its sound each time a collider (with `triggerTag`, when one is set) enters the trigger
// volume of its object.
class TriggerAudio : public engine::Component, public engine::ITriggerListener {
public:
    std::string triggerTag;
    // Its own object's source when none is set.
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarsel
