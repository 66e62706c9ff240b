#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A sound file read back whole: interleaved float samples.
struct WavFile {
    long long frames = -1;  // -1: the file could not be read
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;

    static WavFile Read(const std::filesystem::path& path);
    // The bytes of a mono 16-bit WAV at 8 kHz holding `count` samples of one level.
    static std::string MonoBytes(int count, short level);
};

}  // namespace testing_support
