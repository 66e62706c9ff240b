#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// The playback object of one remote voice: its sender and the audio source that plays it.
// Decoded sound waits here until the source has played what it had.
class VoiceSpeaker : public Component {
public:
    std::string nick;
    int actor = 0;
    Ref<AudioSource> source;

    // Adds decoded samples at the voice rate.
    void Push(const std::vector<float>& samples);
    std::size_t pending() const { return pending_.size(); }
    // Starts the next clip when the source has played the last one.
    void Update() override;

private:
    std::vector<float> pending_;
};

}  // namespace engine
