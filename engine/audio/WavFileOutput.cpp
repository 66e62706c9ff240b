/*
 * Writes the mix to a WAV file through libsndfile, which converts the floats to 16 bits. Open
 * creates the file, Write appends frames, and Close completes it; the destructor closes too, so a
 * file dropped without Close is still finished.
 */
#include <sndfile.h>

#include "engine/audio/AudioOutput.h"

namespace engine {

std::unique_ptr<WavFileOutput> WavFileOutput::Open(const std::filesystem::path& path, int rate,
                                                   std::string& error) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // With no handle to ask, libsndfile reports the error of the last failed open.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Loud mixes are clipped rather than wrapped around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::unique_ptr<WavFileOutput>(new WavFileOutput(file));
}

WavFileOutput::~WavFileOutput() {
    Close();
}

void WavFileOutput::Write(const float* interleaved, int frames) {
    if (file_ != nullptr && frames > 0) {
        frames_ += sf_writef_float(static_cast<SNDFILE*>(file_), interleaved, frames);
    }
}

void WavFileOutput::Close() {
    if (file_ != nullptr) {
        sf_close(static_cast<SNDFILE*>(file_));
        // Clearing the handle makes a second Close, or a later Write, do nothing.
        file_ = nullptr;
    }
}

}  // namespace engine
