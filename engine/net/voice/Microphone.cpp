/*
 * Feeds voice capture from a source known in advance: a computed sine, or clip samples resampled
 * once when the object is made. The factories fill the object, and Read then serves it in order.
 * position_ carries over from call to call, so successive chunks join without a gap.
 */
#include "engine/net/voice/Microphone.h"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/net/voice/VoiceCodec.h"

namespace engine {

std::unique_ptr<ScriptedMicrophone> ScriptedMicrophone::Tone(float frequency, float amplitude) {
    auto mic = std::make_unique<ScriptedMicrophone>();
    mic->tone_ = true;
    mic->frequency_ = frequency;
    mic->amplitude_ = amplitude;
    return mic;
}

std::unique_ptr<ScriptedMicrophone> ScriptedMicrophone::FromClip(const AudioClip& clip) {
    auto mic = std::make_unique<ScriptedMicrophone>();
    // Clip frames to advance per voice sample: for a 44100 Hz clip, 44100 / 48000 = 0.91875, so
    // its 44100 frames become about 48000 samples.
    const double step = static_cast<double>(clip.frequency()) / kVoiceSampleRate;
    const auto count =
        static_cast<std::size_t>(static_cast<double>(clip.frames()) / std::max(step, 1e-9));
    mic->samples_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        mic->samples_.push_back(clip.SampleAt(static_cast<double>(i) * step, 0));
    }
    return mic;
}

std::unique_ptr<ScriptedMicrophone> ScriptedMicrophone::FromFile(const std::filesystem::path& path,
                                                                 std::string& error) {
    std::shared_ptr<AudioClip> clip = AudioClip::Decode(path, path.filename().string(), error);
    if (clip == nullptr) {
        return nullptr;
    }
    return FromClip(*clip);
}

void ScriptedMicrophone::Read(float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, ++position_) {
        if (tone_) {
            // Taking the time from the running sample index keeps the sine's phase continuous
            // between reads.
            const double t = static_cast<double>(position_) / kVoiceSampleRate;
            out[i] =
                amplitude_ * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency_ * t));
        } else {
            out[i] = position_ < samples_.size() ? samples_[position_] : 0.0f;
        }
    }
}

}  // namespace engine
