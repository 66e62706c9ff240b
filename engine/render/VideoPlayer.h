#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A video on an object, kept as state: it plays for `length` seconds of game time and then
// stands paused at its end. A clip that cannot be opened reports `failed` and never plays.
class VideoPlayer : public Component {
public:
    float length = 3.0f;
    bool playOnAwake = true;
    bool failed = false;

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return !playing_; }
    float time() const { return time_; }

    void Play();
    void Pause() { playing_ = false; }

    void OnCreate() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
