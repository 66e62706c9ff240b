/*
 * Plays an audio source on trigger entry, taking the one on its own object at start unless one was
 * assigned; an empty tag admits every collider.
 */
#include "platform/TriggerAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Tarsel {

void TriggerAudio::Start() {
    if (!audioSource) {
        audioSource = GetComponent<engine::AudioSource>();
    }
}

void TriggerAudio::OnTriggerEnter(engine::Collider& other) {
    if (!triggerTag.empty() && !other.gameObject().CompareTag(triggerTag)) {
        return;
    }
    if (audioSource) {
        audioSource->Play();
    }
}

}  // namespace Tarsel
