#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioMixer;
}  // namespace engine

namespace Tarsel {

// Developer control of one exposed mixer parameter, shown in decibels beside it.
class AudioMixerVolumeAdjuster : public engine::Component {
public:
    std::shared_ptr<engine::AudioMixer> _mixer;
    std::string _exposedVariable;
    engine::Ref<engine::Text> _text;

    void OnCreate() override;
    void SetVolume(float value);

private:
    void Show(float value);
};

}  // namespace Tarsel
