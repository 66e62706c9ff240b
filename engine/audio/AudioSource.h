#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays clips. Its playback position moves on the world's unscaled clock (sound goes on while
// the game is paused or fast-forwarded), advanced by the audio system at the start of each
// frame by that frame's length, so that a clip started now has played one frame's worth at the
// start of the next frame and a clip of one second ends exactly when one second has passed.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 0 holds the position
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // 0 plays the same everywhere, 1 is attenuated with the distance to the listener and panned.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Plays the clip from its beginning (a source that is switched off plays nothing).
    void Play();
    // Plays `clip` once over whatever else the source plays; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot, and rewinds.
    void Stop();
    void Pause();
    void UnPause();

    // The clip or a one-shot is sounding (a paused clip is not).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the clip, seconds.
    float time() const;
    void SetTime(float seconds);
    std::int64_t timeNanos() const { return main_.positionNanos; }
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    // One sounding clip: the source's own or a one-shot.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        std::int64_t positionNanos = 0;
        float volumeScale = 1.0f;
        bool playing = false;
    };
    const std::vector<Voice>& oneShots() const { return oneShots_; }

    void OnEnable() override;
    void OnDisable() override;

    // For the audio system: adds `frames` output frames at `rate` to the stereo buffer `out`
    // with the given per-channel gains, from the present position, then nothing moves.
    void MixInto(float* out, int frames, int rate, float leftGain, float rightGain) const;
    // For the audio system: moves every voice on by `nanos` of the clock.
    void Advance(std::int64_t nanos);

private:
    // Moves one voice; false when it has ended.
    bool AdvanceVoice(Voice& voice, std::int64_t nanos, bool looping) const;
    void MixVoice(const Voice& voice, bool looping, float* out, int frames, int rate, float left,
                  float right) const;
    void Track();

    Voice main_;
    bool paused_ = false;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
