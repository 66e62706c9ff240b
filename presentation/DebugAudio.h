#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioMixer;
}

namespace Tarsel {

// Developer panel: each number entry sets one exposed parameter of the mixer, in decibels.
class DebugAudio : public engine::Component {
public:
    std::shared_ptr<engine::AudioMixer> _mixer;

    void Init() {}
    void SetMusicGain(float value);
    void SetAmbientGain(float value);
    void SetUIGain(float value);
    void SetSFXGain(float value);
    void SetCommentsGain(float value);
    void SetAudienceGain(float value);
    // Logged only: the voice channel's level belongs to the sound settings' voice slider.
    void SetVoiceChatGain(float value);

private:
    void Set(const char* parameter, float value, const char* logText);
};

}  // namespace Tarsel
