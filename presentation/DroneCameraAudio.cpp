/*
 * Swaps the scene's music for a drone tune and back. `OnCreate` must run first, since it finds the
 * two sources that `PlayDroneAudio` stops and starts.
 */
#include "presentation/DroneCameraAudio.h"

#include <stdexcept>

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {
engine::WorldLocal<int> nextAudioClipIndex;
}

int& DroneCameraAudio::NextAudioClipIndex() {
    return *nextAudioClipIndex;
}

void DroneCameraAudio::OnCreate() {
    _audioSource = GetComponent<engine::AudioSource>();
    engine::SceneObject* parent = gameObject().parent();
    _parentAudioSource = parent != nullptr ? parent->GetComponent<engine::AudioSource>() : nullptr;
    if (!_parentAudioSource) {
        throw std::invalid_argument("Parent does not have an AudioSource attached");
    }
    if (_audioSource) {
        // The stored volume is divided by ten: the default 7 gives 0.7.
        _audioSource->volume =
            engine::World::Current().prefs().GetFloat("musicVolume", 7.0f) / 10.0f;
    }
}

void DroneCameraAudio::PlayDroneAudio(bool activate) {
    if (!activate) {
        if (_parentAudioSource) {
            _parentAudioSource->Play();
        }
        if (_audioSource) {
            _audioSource->Stop();
        }
        return;
    }
    // Stopped before the tune check, so a drone without tunes still silences the parent's track.
    if (_parentAudioSource) {
        _parentAudioSource->Stop();
    }
    // Without tunes there is nothing to play (and no count to wrap the index by).
    if (!_audioSource || _audioClips.empty()) {
        return;
    }
    int& next = NextAudioClipIndex();
    const int count = static_cast<int>(_audioClips.size());
    // The index is shared while each drone has its own list: a 4 left by a longer list restarts at
    // 0 here if there are three tunes.
    if (next < 0 || next >= count) {
        next = 0;
    }
    _audioSource->clip = _audioClips[static_cast<std::size_t>(next)];
    _audioSource->loop = true;
    _audioSource->Play();
    // With three tunes, 2 wraps to 0.
    next = (next + 1) % count;
}

}  // namespace Tarsel
