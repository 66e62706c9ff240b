/*
 * Puts the listener on the current world's audio list when enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
    AudioSystem::Get().AddListener(*this);
}

}  // namespace engine
