/*
 * Plays one clip for a bounce of the round's ball. The volume comes from the vertical speed and
 * the effects slider, the clip from the first surface test that holds, with grass as the fallback.
 * An empty list or an unset clip makes the bounce silent.
 */
#include "shot/BounceSounds.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "presentation/SoundSettings.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

// Uniform over the whole list; none from an empty one.
BounceSounds::Clip Pick(const std::vector<BounceSounds::Clip>& clips) {
    if (clips.empty()) {
        return nullptr;
    }
    const int i = engine::World::Current().random().Range(0, static_cast<int>(clips.size()));
    return clips[static_cast<std::size_t>(i)];
}

}  // namespace

void BounceSounds::PlaySound() {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
    if (ball == nullptr || !source) {
        return;
    }
    const float fx = settings ? settings->fxSlider / 10.0f : 1.0f;
    // The sign is dropped, so rising and falling count alike. Slider 8 and a vertical speed of 4
    // give 0.8 * 4 * 0.25 = 0.8, and on grass a further factor of 0.25 leaves 0.2.
    float volume = fx * std::abs(ball->GetVerticalVelocity()) * velVolumeFactor;
    Clip clip;
    if (ball->IsAtGreen()) {
        clip = Pick(greenSounds);
    } else if (ball->IsAtBunker()) {
        clip = Pick(bunkerSounds);
    } else if (ball->IsAtPond()) {
        clip = Pick(waterSounds);
    } else if (ball->IsAtTreeTrunk()) {
        clip = treeTrunkSound;
    } else if (ball->IsAtTreeLeaves()) {
        clip = treeLeavesSound;
    } else {
        volume *= outOfGreenVolumeFactor;
        clip = Pick(grassSounds);
    }
    if (clip) {
        source->PlayOneShot(clip, volume);
    }
}

}  // namespace Tarsel
