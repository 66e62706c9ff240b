/*
 * Builds clips of interleaved float samples from vectors, files or bytes in memory, decoding with
 * libsndfile. Decode and DecodeBytes differ only in how they open the input; both pass the handle
 * to ReadClip, which checks the format, reads the frames and closes it. Assign then sets the
 * samples and everything derived from them. A clip from Deferred starts out silent and is filled
 * by Load when its sound data is first asked for, which is why Assign is const and writes mutable
 * fields.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {

namespace {
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
// Longer files are refused rather than decoded into memory (an hour of stereo at 48 kHz).
constexpr sf_count_t kMaxFrames = 48000LL * 3600;
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)) {
    Assign(channels, frequency, std::move(samples));
}

void AudioClip::Assign(int channels, int frequency, std::vector<float> samples) const {
    // Both values are divisors below, so neither may be less than 1.
    channels_ = channels < 1 ? 1 : channels;
    frequency_ = frequency < 1 ? 44100 : frequency;
    samples_ = std::move(samples);
    // Only whole frames are kept: 7 samples in stereo make 3 frames, and the resize drops the
    // seventh.
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
    samples_.resize(static_cast<std::size_t>(frames_ * channels_));
    // Rounded up, so that a clip has played all its frames when its time has passed.
    lengthNanos_ = (frames_ * kNanosPerSecond + frequency_ - 1) / frequency_;
}

void AudioClip::Load() const {
    // The loader is taken out and cleared before it runs, so a getter called on this clip
    // meanwhile does not start a second load. It runs once only: if it returns no clip, this one
    // stays silent.
    auto loader = std::move(loader_);
    loader_ = nullptr;
    if (std::shared_ptr<AudioClip> loaded = loader()) {
        Assign(loaded->channels(), loaded->frequency(), loaded->samples());
    }
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name,
                                               std::function<std::shared_ptr<AudioClip>()> loader) {
    std::shared_ptr<AudioClip> clip = Silent(std::move(name));
    clip->loader_ = std::move(loader);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name) {
    return Create(std::move(name), 1, 44100, {});
}

namespace {

// Downloaded sounds are read where they lie in memory.
struct MemoryFile {
    // A view, not a copy: the caller's bytes must last until DecodeBytes returns, after which the
    // clip has its own samples.
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(m->bytes.size());
    sf_count_t next = whence == SEEK_SET   ? offset
                      : whence == SEEK_CUR ? m->position + offset
                                           : size + offset;
    // The position just past the last byte is allowed. A refused seek leaves the position
    // unchanged.
    if (next < 0 || next > size) {
        return -1;
    }
    m->position = next;
    return next;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(m->bytes.size());
    // Near the end fewer bytes are given than asked for: with 10 bytes and the position at 8, a
    // request for 4 copies 2, and the next one returns 0.
    const sf_count_t n = std::min(count, size - m->position);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(out, m->bytes.data() + m->position, static_cast<std::size_t>(n));
    m->position += n;
    return n;
}

// Fills the write slot of the callback table; the file is opened for reading only.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemoryTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

std::shared_ptr<AudioClip> ReadClip(SNDFILE* file, const SF_INFO& info, std::string name,
                                    std::string& error);

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::filesystem::path& path, std::string name,
                                             std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    return ReadClip(file, info, std::move(name), error);
}

std::shared_ptr<AudioClip> AudioClip::DecodeBytes(std::span<const std::uint8_t> bytes,
                                                  std::string name, std::string& error) {
    SF_VIRTUAL_IO io{&MemoryLength, &MemorySeek, &MemoryRead, &MemoryWrite, &MemoryTell};
    MemoryFile memory{bytes, 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    return ReadClip(file, info, std::move(name), error);
}

namespace {

std::shared_ptr<AudioClip> ReadClip(SNDFILE* file, const SF_INFO& info, std::string name,
                                    std::string& error) {
    if (file == nullptr) {
        // With no handle, libsndfile reports the error of the failed open.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Closes the file on every way out from here, including an exception while the samples are
    // allocated.
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};
    // Checked before the header's numbers are multiplied into an allocation size. The limit counts
    // frames, so a 96 kHz file reaches it after half an hour.
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0 || info.frames > kMaxFrames) {
        error = "unusable format (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.samplerate) + " Hz, " + std::to_string(info.frames) +
                " frames)";
        return nullptr;
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    if (read < 0 || sf_error(file) != SF_ERR_NO_ERROR) {
        error = sf_strerror(file);
        return nullptr;
    }
    // The file may hold fewer frames than its header states: 900 stereo frames read out of 1000
    // leave 1800 samples.
    samples.resize(static_cast<std::size_t>(read * info.channels));
    return AudioClip::Create(std::move(name), info.channels, info.samplerate, std::move(samples));
}

}  // namespace

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames()) / frequency_);
}

float AudioClip::SampleAt(double position, int channel) const {
    // Called for its effect: the fields are read directly below, so a deferred clip must be loaded
    // first.
    Resolved();
    if (frames_ == 0 || position < 0.0 || channel < 0) {
        return 0.0f;
    }
    // A channel beyond the last one gets the last one's sound, so a mono clip can feed both sides
    // of a stereo output.
    const int c = channel < channels_ ? channel : channels_ - 1;
    const auto index = static_cast<std::int64_t>(position);
    if (index >= frames_) {
        return 0.0f;
    }
    const float a = samples_[static_cast<std::size_t>(index * channels_ + c)];
    // The last frame has no successor to blend with.
    if (index + 1 >= frames_) {
        return a;
    }
    const float b = samples_[static_cast<std::size_t>((index + 1) * channels_ + c)];
    const auto t = static_cast<float>(position - static_cast<double>(index));
    // At position 2.25, with 0.4 in frame 2 and 0.8 in frame 3, this gives 0.5.
    return a + (b - a) * t;
}

}  // namespace engine
