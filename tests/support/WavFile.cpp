#include "tests/support/WavFile.h"

#include <sndfile.h>

namespace testing_support {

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
