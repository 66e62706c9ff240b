/*
 * Plays the cup's sound when a collider tagged "ball" enters while the game manager's ball reports
 * IsHit; the audio source is looked up on first need and then kept.
 */
#include "shot/HoleSound.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void HoleSound::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("ball")) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball || !gm->ball->IsHit()) {
        return;
    }
    if (!audioSource) {
        audioSource = GetComponent<engine::AudioSource>();
    }
    if (audioSource) {
        audioSource->Play();
    }
}

}  // namespace Tarsel
