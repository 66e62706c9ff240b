/*
 * Reads sound files through libsndfile and writes small PCM WAV files byte by byte, so the test
 * input does not depend on the reader's library.
 */
#include "tests/support/WavFile.h"

#include <sndfile.h>

#include <cstdint>

namespace testing_support {

std::string WavFile::MonoBytes(int count, short level) {
    std::string out;
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // Lowest byte first, as RIFF wants: 8000 (0x1F40) in four bytes is 40 1F 00 00.
            out.push_back(static_cast<char>(value >> (8 * i)));
        }
    };
    const std::uint32_t data = static_cast<std::uint32_t>(count) * 2;
    out += "RIFF";
    // The header has 44 bytes and this size leaves out the first 8, hence 36.
    put(36 + data, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(data, 4);
    for (int i = 0; i < count; ++i) {
        // The cast keeps the sign bits: -1 becomes FF FF.
        put(static_cast<std::uint16_t>(level), 2);
    }
    return out;
}

WavFile WavFile::Read(const std::filesystem::path& path) {
    SF_INFO info{};
    WavFile wav;
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) {
        return wav;
    }
    wav.frames = info.frames;
    wav.channels = info.channels;
    wav.rate = info.samplerate;
    wav.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(f, wav.samples.data(), info.frames);
    sf_close(f);
    return wav;
}

}  // namespace testing_support
