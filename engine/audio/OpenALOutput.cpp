/*
 * Plays the mixed frames on the default device through one source fed from a fixed set of buffers.
 * Open creates the device, context, source and buffers; Write takes back the buffers already
 * played, fills a free one and queues it, and Device's destructor releases everything. A buffer's
 * name is in free unless it is queued.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

struct OpenALOutput::Device {
    static constexpr int kBuffers = 8;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    std::vector<ALuint> free;
    std::vector<ALuint> all;
    int rate = 48000;
    std::vector<std::int16_t> pcm;

    // The order matters: AL calls need the current context, queued buffers cannot be deleted until
    // the source lets them go, and a device closes only after its context is destroyed. Null and
    // zero handles are skipped, so Open can return early and leave the clearing up to this.
    ~Device() {
        if (context != nullptr) {
            alcMakeContextCurrent(context);
            if (source != 0) {
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
                alDeleteSources(1, &source);
            }
            if (!all.empty()) {
                alDeleteBuffers(static_cast<ALsizei>(all.size()), all.data());
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }
};

OpenALOutput::OpenALOutput(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenALOutput::~OpenALOutput() = default;

std::unique_ptr<OpenALOutput> OpenALOutput::Open(int rate, std::string& error) {
    auto d = std::make_unique<Device>();
    d->rate = rate;
    d->device = alcOpenDevice(nullptr);
    if (d->device == nullptr) {
        error = "no audio device";
        return nullptr;
    }
    d->context = alcCreateContext(d->device, nullptr);
    if (d->context == nullptr || alcMakeContextCurrent(d->context) == ALC_FALSE) {
        error = "the audio device gave no context";
        return nullptr;
    }
    alGenSources(1, &d->source);
    d->all.resize(Device::kBuffers);
    alGenBuffers(Device::kBuffers, d->all.data());
    // The AL error stays set until it is read, so one check covers both the source and the
    // buffers.
    if (alGetError() != AL_NO_ERROR) {
        error = "the audio device refused its buffers";
        return nullptr;
    }
    d->free = d->all;
    return std::unique_ptr<OpenALOutput>(new OpenALOutput(std::move(d)));
}

void OpenALOutput::Write(const float* interleaved, int frames) {
    if (!device_ || frames <= 0) {
        return;
    }
    Device& d = *device_;
    alcMakeContextCurrent(d.context);
    ALint processed = 0;
    alGetSourcei(d.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(d.source, 1, &buffer);
        d.free.push_back(buffer);
    }
    if (d.free.empty()) {
        // The device is behind the game: this frame's sound is dropped rather than delayed.
        return;
    }
    d.pcm.resize(static_cast<std::size_t>(frames) * 2);
    for (std::size_t i = 0; i < d.pcm.size(); ++i) {
        // 1.5 becomes 1 and then 32767; without the clamp it would not fit in 16 bits.
        const float s = std::clamp(interleaved[i], -1.0f, 1.0f);
        d.pcm[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    const ALuint buffer = d.free.back();
    d.free.pop_back();
    // alBufferData copies the samples, so pcm can be reused by the next Write.
    alBufferData(buffer, AL_FORMAT_STEREO16, d.pcm.data(),
                 static_cast<ALsizei>(d.pcm.size() * sizeof(std::int16_t)), d.rate);
    alSourceQueueBuffers(d.source, 1, &buffer);
    ALint state = 0;
    alGetSourcei(d.source, AL_SOURCE_STATE, &state);
    // A source stops by itself when its queue runs dry, so it is started again here, as it is for
    // the first buffer.
    if (state != AL_PLAYING) {
        alSourcePlay(d.source);
    }
}

void OpenALOutput::Close() {
    device_.reset();
}

}  // namespace engine
