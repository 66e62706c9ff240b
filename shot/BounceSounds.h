#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace Tarsel {

class BallState;
class SoundSettings;

// The sound of the ball's bounces, chosen by where it lands and as loud as it falls.
class BounceSounds : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    float velVolumeFactor = 0.25f;
    float outOfGreenVolumeFactor = 0.25f;
    engine::Ref<engine::AudioSource> source;
    // The effects slider (0 to 10) scales every bounce; without settings, full volume.
    engine::Ref<SoundSettings> settings;
    std::vector<Clip> greenSounds, grassSounds, bunkerSounds, waterSounds;
    Clip treeTrunkSound, treeLeavesSound;

    // One bounce of the game's ball.
    void PlaySound();
};

}  // namespace Tarsel
