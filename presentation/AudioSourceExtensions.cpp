/*
 * Changes a source's volume in coroutines that take one step per frame. The compound envelopes are
 * built from simpler ones: PlayFade prepares the source and awaits Fade, and the two rise-and-fall
 * envelopes share one helper. A source can be destroyed while a routine is suspended, so the
 * reference is tested again after a wait before the source is touched.
 */
#include "presentation/AudioSourceExtensions.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {

engine::WorldLocal<bool> crossfadeAvailable;

float FrameTime() {
    return engine::Time::deltaTime();
}

}  // namespace

bool AudioSourceExtensions::CrossfadeAvailable(const Source&) {
    return *crossfadeAvailable;
}

void AudioSourceExtensions::SetCrossfadeAvailable(bool available) {
    *crossfadeAvailable = available;
}

engine::Routine AudioSourceExtensions::Fade(Source source, float startVolume, float endVolume,
                                            float durationOfFade) {
    if (!source) {
        co_return;
    }
    source->volume = startVolume;
    float t = 0.0f;
    while (t < 1.0f) {
        // With a duration of 1 s and frames of 0.25 s, t runs 0.25, 0.5, 0.75, 1 and the loop ends
        // after four steps.
        t += FrameTime() / durationOfFade;
        if (!source) {
            co_return;
        }
        // A long last frame can push t past 1; the limit makes that step land on endVolume instead
        // of beyond it.
        source->volume = startVolume + (endVolume - startVolume) * std::min(t, 1.0f);
        co_await engine::NextFrame{};
    }
}

engine::Routine AudioSourceExtensions::PlayFade(Source source, float startVolume, float endVolume,
                                                float durationOfFade) {
    if (!source) {
        co_return;
    }
    source->volume = startVolume;
    source->Play();
    co_await Fade(source, startVolume, endVolume, durationOfFade);
}

engine::Routine AudioSourceExtensions::PlayFade(Source source, Clip clip, float startVolume,
                                                float endVolume, float durationOfFade) {
    if (!source) {
        co_return;
    }
    source->clip = std::move(clip);
    co_await PlayFade(source, startVolume, endVolume, durationOfFade);
}

engine::Routine AudioSourceExtensions::PlayFadeOut(Source source, float time) {
    if (!source) {
        co_return;
    }
    // The rate follows from the starting volume, so the length does not depend on it: at 0.8 with
    // a time of 1 the volume falls 0.4 a second and reaches 0 after 2 s. A source already at 0 is
    // started and stopped within the same call.
    const float v = source->volume;
    source->Play();
    while (source->volume > 0.0f) {
        source->volume -= v * FrameTime() / (2.0f * time);
        co_await engine::NextFrame{};
        if (!source) {
            co_return;
        }
    }
    source->Stop();
    source->volume = v;
}

namespace {

// Up from silence to `top` at `perSecond` volume a second and straight down again at the same
// rate; then the source is stopped and gets `top` back. With `flag`, the shared flag tells when
// the top is reached and is cleared at both ends.
engine::Routine RiseAndFall(AudioSourceExtensions::Source source, float top, float perSecond,
                            bool flag) {
    // The source is not tested on entry because both callers have done so. They also read `top`
    // from it beforehand, since this line overwrites the volume.
    source->volume = 0.0f;
    if (flag) {
        *crossfadeAvailable = false;
    }
    source->Play();
    while (source->volume < top) {
        source->volume += perSecond * FrameTime();
        co_await engine::NextFrame{};
        if (!source) {
            co_return;
        }
    }
    // Removes the overshoot of the last rising step, so the fall starts exactly at the top.
    source->volume = top;
    if (flag) {
        *crossfadeAvailable = true;
    }
    while (source->volume > 0.0f) {
        source->volume -= perSecond * FrameTime();
        co_await engine::NextFrame{};
        if (!source) {
            co_return;
        }
    }
    source->Stop();
    source->volume = top;
    if (flag) {
        *crossfadeAvailable = false;
    }
}

}  // namespace

engine::Routine AudioSourceExtensions::PlayCrossfade(Source source, float time) {
    if (!source) {
        co_return;
    }
    const float v = source->volume;
    // Each slope gets half the time: a volume of 0.6 and a time of 4 give 0.3 a second, 2 s up and
    // 2 s down.
    co_await RiseAndFall(source, v, v / (0.5f * time), true);
}

engine::Routine AudioSourceExtensions::PlayFadeInOut(Source source) {
    if (!source) {
        co_return;
    }
    const float v = source->volume;
    co_await RiseAndFall(source, v, 2.0f * v, false);
}

engine::Routine AudioSourceExtensions::PlayClipAndWait(Source source, Clip clip) {
    if (!source) {
        co_return;
    }
    source->clip = std::move(clip);
    source->Play();
    // Without this minimum wait, a source that does not report playing right after Play would end
    // the routine at once.
    for (int i = 0; i < 3; ++i) {
        co_await engine::NextFrame{};
    }
    while (source && source->isPlaying()) {
        co_await engine::NextFrame{};
    }
}

engine::Routine AudioSourceExtensions::PlayClipAndThenFadeLoop(Source source, Clip firstClip,
                                                               Clip secondClip,
                                                               float durationOfFade) {
    if (!source) {
        co_return;
    }
    // Read before anything changes the volume, because the closing PlayFade sets it to 0 and needs
    // this value as its target.
    const float v = source->volume;
    // A looping first clip would keep the source playing, and the wait below would not end by
    // itself.
    source->loop = false;
    co_await PlayClipAndWait(source, std::move(firstClip));
    if (!source) {
        co_return;
    }
    source->loop = true;
    co_await PlayFade(source, std::move(secondClip), 0.0f, v, durationOfFade);
}

void AudioSourceExtensions::StopIfPlaying(const Source& source) {
    if (source && source->isPlaying()) {
        source->Stop();
    }
}

}  // namespace Tarsel
