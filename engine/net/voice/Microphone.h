#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Where the local voice comes from: mono samples at the voice rate, asked for as time passes.
class Microphone {
public:
    virtual ~Microphone() = default;
    // The next `count` samples (silence when there is nothing more to say).
    virtual void Read(float* out, std::size_t count) = 0;
};

// A microphone that says what it is told: a generated tone, or a sound file played once.
class ScriptedMicrophone : public Microphone {
public:
    // A sine of `frequency` Hz at `amplitude` (0..1), for as long as it is read.
    static std::unique_ptr<ScriptedMicrophone> Tone(float frequency, float amplitude);
    // The clip's first channel, resampled to the voice rate, then silence.
    static std::unique_ptr<ScriptedMicrophone> FromClip(const AudioClip& clip);
    // A WAV (or any file the audio layer decodes); none, with the reason in `error`, when the
    // file cannot be read.
    static std::unique_ptr<ScriptedMicrophone> FromFile(const std::filesystem::path& path,
                                                        std::string& error);

    void Read(float* out, std::size_t count) override;

private:
    float frequency_ = 0.0f;
    float amplitude_ = 0.0f;
    std::vector<float> samples_;
    bool tone_ = false;
    std::size_t position_ = 0;
};

}  // namespace engine
