#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct OpusEncoder;
struct OpusDecoder;

namespace engine {

// Voice travels as Opus packets of 20 ms of mono sound at 48 kHz.
inline constexpr int kVoiceSampleRate = 48000;
inline constexpr int kVoiceFrameSamples = kVoiceSampleRate / 50;

class VoiceEncoder {
public:
    VoiceEncoder();
    ~VoiceEncoder();
    VoiceEncoder(const VoiceEncoder&) = delete;
    VoiceEncoder& operator=(const VoiceEncoder&) = delete;

    bool valid() const { return encoder_ != nullptr; }
    // One frame of kVoiceFrameSamples samples in -1..1 into one packet; false (and `packet`
    // empty) for a frame of another length or when the codec fails.
    bool Encode(std::span<const float> frame, std::vector<std::uint8_t>& packet);

private:
    OpusEncoder* encoder_ = nullptr;
};

class VoiceDecoder {
public:
    VoiceDecoder();
    ~VoiceDecoder();
    VoiceDecoder(const VoiceDecoder&) = delete;
    VoiceDecoder& operator=(const VoiceDecoder&) = delete;

    bool valid() const { return decoder_ != nullptr; }
    // One packet back into one frame. False for an empty packet, one the codec refuses, or one
    // that does not hold exactly one 20 ms frame; `frame` is then left empty.
    bool Decode(std::span<const std::uint8_t> packet, std::vector<float>& frame);

private:
    OpusDecoder* decoder_ = nullptr;
};

}  // namespace engine
