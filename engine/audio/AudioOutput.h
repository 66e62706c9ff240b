#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Where the mixed sound goes: stereo float frames at the audio system's rate.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Write(const float* interleaved, int frames) = 0;
    // Finishes what was written (a file's header); nothing is written after it.
    virtual void Close() {}
};

// The mixed sound as a 16-bit stereo WAV file.
class WavFileOutput : public AudioOutput {
public:
    // None, with the reason in `error`, when the file cannot be created.
    static std::unique_ptr<WavFileOutput> Open(const std::filesystem::path& path, int rate,
                                               std::string& error);
    ~WavFileOutput() override;
    void Write(const float* interleaved, int frames) override;
    void Close() override;
    long long framesWritten() const { return frames_; }

private:
    explicit WavFileOutput(void* file) : file_(file) {}
    void* file_;
    long long frames_ = 0;
};

// The sound card through OpenAL Soft. None when no device can be opened.
class OpenALOutput : public AudioOutput {
public:
    static std::unique_ptr<OpenALOutput> Open(int rate, std::string& error);
    ~OpenALOutput() override;
    void Write(const float* interleaved, int frames) override;
    void Close() override;

private:
    struct Device;
    explicit OpenALOutput(std::unique_ptr<Device> device);
    std::unique_ptr<Device> device_;
};

}  // namespace engine
