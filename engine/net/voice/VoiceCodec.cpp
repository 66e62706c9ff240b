/*
 * Wraps the Opus encoder and decoder so that one call handles exactly one mono 20 ms frame. Each
 * object owns its codec state from constructor to destructor; when creation fails the pointer is
 * null, and encoding or decoding then returns false. The output vector is cleared at the start of
 * a call, so a failure does not leave old data in it.
 */
#include "engine/net/voice/VoiceCodec.h"

#include <opus/opus.h>

namespace engine {

namespace {
// Far more than a 20 ms voice packet needs at the voice bit rate.
constexpr int kMaxPacketBytes = 1276;
}  // namespace

VoiceEncoder::VoiceEncoder() {
    int error = OPUS_OK;
    encoder_ = opus_encoder_create(kVoiceSampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK) {
        encoder_ = nullptr;
    }
}

VoiceEncoder::~VoiceEncoder() {
    if (encoder_ != nullptr) {
        opus_encoder_destroy(encoder_);
    }
}

bool VoiceEncoder::Encode(std::span<const float> frame, std::vector<std::uint8_t>& packet) {
    packet.clear();
    if (encoder_ == nullptr || frame.size() != static_cast<std::size_t>(kVoiceFrameSamples)) {
        return false;
    }
    // Sized for the largest allowed output first, then cut to the byte count Opus returns.
    packet.resize(kMaxPacketBytes);
    const opus_int32 bytes = opus_encode_float(encoder_, frame.data(), kVoiceFrameSamples,
                                               packet.data(), kMaxPacketBytes);
    if (bytes <= 0) {
        packet.clear();
        return false;
    }
    packet.resize(static_cast<std::size_t>(bytes));
    return true;
}

VoiceDecoder::VoiceDecoder() {
    int error = OPUS_OK;
    decoder_ = opus_decoder_create(kVoiceSampleRate, 1, &error);
    if (error != OPUS_OK) {
        decoder_ = nullptr;
    }
}

VoiceDecoder::~VoiceDecoder() {
    if (decoder_ != nullptr) {
        opus_decoder_destroy(decoder_);
    }
}

bool VoiceDecoder::Decode(std::span<const std::uint8_t> packet, std::vector<float>& frame) {
    frame.clear();
    // An empty packet would make the codec invent sound for a lost one.
    if (decoder_ == nullptr || packet.empty() || packet.size() > kMaxPacketBytes) {
        return false;
    }
    const int length = static_cast<int>(packet.size());
    // Asked before decoding, so a packet of another length is refused without touching the
    // decoder's state: 10 ms gives 480 samples, not 960.
    if (opus_decoder_get_nb_samples(decoder_, packet.data(), length) != kVoiceFrameSamples) {
        return false;
    }
    frame.resize(kVoiceFrameSamples);
    const int samples =
        opus_decode_float(decoder_, packet.data(), length, frame.data(), kVoiceFrameSamples, 0);
    if (samples != kVoiceFrameSamples) {
        frame.clear();
        return false;
    }
    return true;
}

}  // namespace engine
