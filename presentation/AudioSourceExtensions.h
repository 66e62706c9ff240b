#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace Tarsel {

// Volume envelopes for audio sources. Each is a routine that the caller starts on one of its own
// components; it changes the volume once per frame by the frame's (scaled) length, the first
// time inside the call that starts it, and ends by itself. Stopped from outside, an envelope
// leaves the volume where it was and the shared flag as it was. A source that is destroyed
// meanwhile ends the envelope.
class AudioSourceExtensions {
public:
    using Source = engine::Ref<engine::AudioSource>;
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Whether a loop envelope stands at its top (one flag for the whole game, false at start):
    // the commentary starts the next loop clip on its other channel then, so that they overlap.
    static bool CrossfadeAvailable(const Source& ignored = {});
    static void SetCrossfadeAvailable(bool available);

    // From startVolume to endVolume over durationOfFade seconds; never starts or stops.
    static engine::Routine Fade(Source source, float startVolume, float endVolume,
                                float durationOfFade);
    // As Fade, starting the source from the beginning of its clip.
    static engine::Routine PlayFade(Source source, float startVolume, float endVolume,
                                    float durationOfFade);
    static engine::Routine PlayFade(Source source, Clip clip, float startVolume, float endVolume,
                                    float durationOfFade);
    // Starts the source and lowers its volume V to 0 at V / (2 time) a second, then stops the
    // source and gives it V back.
    static engine::Routine PlayFadeOut(Source source, float time);
    // Rises from 0 to the source's volume V over half of `time`, sets the flag at the top, falls
    // over the other half, then stops the source, gives it V back and clears the flag.
    static engine::Routine PlayCrossfade(Source source, float time);
    // Up to V over 0.5 s and down over 0.5 s, whatever the clip's length; then stopped, V back.
    static engine::Routine PlayFadeInOut(Source source);
    // Sets and starts the clip, then waits three frames and as long as the source plays.
    static engine::Routine PlayClipAndWait(Source source, Clip clip);
    // The first clip once, then the second looping, rising from silence to the volume the
    // source had before over durationOfFade.
    static engine::Routine PlayClipAndThenFadeLoop(Source source, Clip firstClip, Clip secondClip,
                                                   float durationOfFade);
    static void StopIfPlaying(const Source& source);
};

}  // namespace Tarsel
