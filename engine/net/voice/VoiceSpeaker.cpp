#include "engine/net/voice/VoiceSpeaker.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/voice/VoiceCodec.h"

namespace engine {

namespace {
// What a speaker keeps at most while its source plays: a voice falls behind no further.
constexpr std::size_t kMaxPendingSamples = kVoiceSampleRate / 2;
}  // namespace

void VoiceSpeaker::Push(const std::vector<float>& samples) {
    pending_.insert(pending_.end(), samples.begin(), samples.end());
    if (pending_.size() > kMaxPendingSamples) {
        pending_.erase(
            pending_.begin(),
            pending_.begin() + static_cast<std::ptrdiff_t>(pending_.size() - kMaxPendingSamples));
    }
}

void VoiceSpeaker::Update() {
    AudioSource* s = source.get();
    if (s == nullptr || pending_.empty() || s->isPlaying()) {
        return;
    }
    s->clip = AudioClip::Create("voice " + nick, 1, kVoiceSampleRate, std::move(pending_));
    pending_.clear();
    s->Play();
}

}  // namespace engine
