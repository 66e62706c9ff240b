#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace Tarsel {

// The drone's music, on a child of the scene's music object: while the drone flies the parent's
// track pauses and the own source loops the next drone tune, one more on each flight.
class DroneCameraAudio : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> _audioClips;

    // The tune the next flight plays (shared by every drone of the run).
    static int& NextAudioClipIndex();

    // Takes both sources and the stored music volume; "Parent does not have an AudioSource
    // attached" when the music object has none.
    void OnCreate() override;

    void PlayDroneAudio(bool activate);

    engine::AudioSource* audioSource() const { return _audioSource.get(); }
    engine::AudioSource* parentAudioSource() const { return _parentAudioSource.get(); }

private:
    engine::Ref<engine::AudioSource> _parentAudioSource;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Tarsel
