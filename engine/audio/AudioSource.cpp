/*
 * Keeps one main voice and a list of one-shots, moves them along the clock and adds their samples
 * to a stereo buffer. Starting a sound puts the source on the audio system's list; within a frame
 * the system calls MixInto before Advance, so the sound is taken from the position the frame
 * begins at. Positions are nanoseconds of clip time, already scaled by pitch, and pausing holds
 * only the main voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// NaN, infinite, zero and negative pitches become 0, which holds the position; anything above 3
// plays at 3.
float SafePitch(float pitch) {
    return std::isfinite(pitch) && pitch > 0.0f ? std::min(pitch, 3.0f) : 0.0f;
}
}  // namespace

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Track() {
    AudioSystem::Get().Track(*this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        return;
    }
    paused_ = false;
    // A new voice replaces the old one, so a time set earlier is lost; one-shots go on.
    main_ = Voice{clip, 0, 1.0f, clip != nullptr};
    if (clip) {
        AudioSystem::Get().NoteSilent(*clip);
        Track();
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) {
        return;
    }
    AudioSystem::Get().NoteSilent(*oneShot);
    oneShots_.push_back(Voice{std::move(oneShot), 0, std::max(volumeScale, 0.0f), true});
    Track();
}

void AudioSource::Stop() {
    main_.playing = false;
    main_.positionNanos = 0;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (main_.playing) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    if (paused_) {
        paused_ = false;
        // A paused source without one-shots is dropped from the system's list at the next frame
        // start, so it has to be added again.
        Track();
    }
}

bool AudioSource::isPlaying() const {
    return (main_.playing && !paused_) || !oneShots_.empty();
}

float AudioSource::time() const {
    return static_cast<float>(Time::ToSeconds(main_.positionNanos));
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        seconds = 0.0f;
    }
    std::int64_t nanos = Time::ToNanos(seconds);
    if (clip && nanos > clip->lengthNanos()) {
        nanos = clip->lengthNanos();
    }
    main_.positionNanos = nanos;
}

bool AudioSource::AdvanceVoice(Voice& voice, std::int64_t nanos, bool looping) const {
    const auto step = static_cast<std::int64_t>(
        std::llround(static_cast<double>(nanos) * static_cast<double>(SafePitch(pitch))));
    voice.positionNanos += step;
    const std::int64_t length = voice.clip ? voice.clip->lengthNanos() : 0;
    // Within half a sample of the end counts as the end: the clock's frames are whole
    // nanoseconds, so 90 frames of 1/90 s fall a few nanoseconds short of a second.
    const std::int64_t frequency = voice.clip ? voice.clip->frequency() : 1;
    // At 48000 Hz half a sample is about 10417 ns: with 10000 ns left the voice has ended, with
    // 11000 ns left it plays on.
    if ((length - voice.positionNanos) * frequency * 2 >= TimeState::kNanosPerSecond) {
        return true;
    }
    if (!looping) {
        return false;
    }
    // The overshoot carries into the next round: 1.01 s into a one-second clip becomes 0.01 s.
    voice.positionNanos = length > 0 ? voice.positionNanos % length : 0;
    return true;
}

void AudioSource::Advance(std::int64_t nanos) {
    if (main_.playing && !paused_ && !AdvanceVoice(main_, nanos, loop)) {
        main_.playing = false;
        main_.positionNanos = 0;
    }
    // The predicate also moves each one-shot, so this one pass advances them and drops those that
    // ended.
    std::erase_if(oneShots_, [&](Voice& v) { return !AdvanceVoice(v, nanos, false); });
}

void AudioSource::MixVoice(const Voice& voice, bool looping, float* out, int frames, int rate,
                           float left, float right) const {
    const AudioClip& c = *voice.clip;
    if (c.silent() || rate <= 0) {
        return;
    }
    const double clipFrames = static_cast<double>(c.frames());
    double position = Time::ToSeconds(voice.positionNanos) * c.frequency();
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 mixed at 48000 Hz moves on by 0.5.
    const double step = static_cast<double>(SafePitch(pitch)) * c.frequency() / rate;
    const bool stereo = c.channels() > 1;
    for (int i = 0; i < frames; ++i) {
        if (position >= clipFrames) {
            if (!looping) {
                return;
            }
            position = std::fmod(position, clipFrames);
        }
        const float l = c.SampleAt(position, 0);
        const float r = stereo ? c.SampleAt(position, 1) : l;
        // Added, not stored: the buffer may already hold other voices.
        out[2 * i] += l * left * voice.volumeScale;
        out[2 * i + 1] += r * right * voice.volumeScale;
        position += step;
    }
}

void AudioSource::MixInto(float* out, int frames, int rate, float leftGain, float rightGain) const {
    if (main_.playing && !paused_ && main_.clip) {
        MixVoice(main_, loop, out, frames, rate, leftGain, rightGain);
    }
    for (const Voice& v : oneShots_) {
        MixVoice(v, false, out, frames, rate, leftGain, rightGain);
    }
}

}  // namespace engine
