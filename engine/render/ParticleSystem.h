#pragma once

#include "engine/core/Component.h"

namespace engine {

// A burst of particles from its object. Nothing is drawn in this build: playing, stopping and
// how often it was played are state.
class ParticleSystem : public Component {
public:
    void Play() {
        playing_ = true;
        ++plays_;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int plays() const { return plays_; }

private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
