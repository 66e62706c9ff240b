#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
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
    // The same for a file held in memory (a download).
    static std::shared_ptr<AudioClip> DecodeBytes(std::span<const std::uint8_t> bytes,
                                                  std::string name, std::string& error);
    // A clip without sound and without length: what a missing clip plays.
    static std::shared_ptr<AudioClip> Silent(std::string name);
    // A clip decoded when its sound or length is first needed (a scene names many clips that a
    // run never plays). The loader's clip gives it its sound; none gives it silence.
    static std::shared_ptr<AudioClip> Deferred(std::string name,
                                               std::function<std::shared_ptr<AudioClip>()> loader);

    const std::string& name() const { return name_; }
    int channels() const { return Resolved().channels_; }
    int frequency() const { return Resolved().frequency_; }
    // Sample frames (one sample per channel each).
    std::int64_t frames() const { return Resolved().frames_; }
    // Seconds.
    float length() const;
    std::int64_t lengthNanos() const { return Resolved().lengthNanos_; }
    bool silent() const { return frames() == 0; }
    const std::vector<float>& samples() const { return Resolved().samples_; }
    // The sample of `channel` at fractional frame `position`, linearly interpolated; 0 outside.
    float SampleAt(double position, int channel) const;

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    const AudioClip& Resolved() const {
        if (loader_) {
            Load();
        }
        return *this;
    }
    void Load() const;
    void Assign(int channels, int frequency, std::vector<float> samples) const;

    std::string name_;
    mutable std::function<std::shared_ptr<AudioClip>()> loader_;
    mutable int channels_ = 1;
    mutable int frequency_ = 44100;
    mutable std::int64_t frames_ = 0;
    mutable std::int64_t lengthNanos_ = 0;
    mutable std::vector<float> samples_;
};

}  // namespace engine
