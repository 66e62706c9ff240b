#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples at one frequency. Clips are shared, never changed
// after they are made, and may be played by any number of sources at once.
class AudioClip {
public:
    // From samples made in code (interleaved, `channels` per frame).
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples);
    // Decodes a WAV, FLAC or Ogg Vorbis file. None, with the reason in `error`, when the file
    // cannot be read.
    static std::shared_ptr<AudioClip> Decode(const std::filesystem::path& path, std::string name,
                                             std::string& error);
    // A clip without sound and without length: what a missing clip plays.
    static std::shared_ptr<AudioClip> Silent(std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    std::int64_t frames() const { return frames_; }
    // Seconds.
    float length() const;
    std::int64_t lengthNanos() const { return lengthNanos_; }
    bool silent() const { return frames_ == 0; }
    const std::vector<float>& samples() const { return samples_; }
    // The sample of `channel` at fractional frame `position`, linearly interpolated; 0 outside.
    float SampleAt(double position, int channel) const;

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    std::int64_t frames_ = 0;
    std::int64_t lengthNanos_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
