#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Plays named clips: each has a length, a playback speed and a time; the default clip plays
// when none is named.
class Animation : public Component {
public:
    struct Clip {
        std::string name;
        float length = 1.0f;
        float speed = 1.0f;
        float time = 0.0f;
        bool loop = false;
        bool playing = false;
    };

    std::vector<Clip> clips;
    std::string defaultClip;

    bool Play();
    bool Play(const std::string& name);
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Null when the animation has no such clip.
    Clip* Find(const std::string& name);

    void Update() override;
};

}  // namespace engine
