/*
 * Writes a value to one mixer parameter and shows it with a "db" suffix; at creation the text
 * takes the parameter's current value, provided the mixer can read it.
 */
#include "presentation/AudioMixerVolumeAdjuster.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"

namespace Tarsel {

void AudioMixerVolumeAdjuster::OnCreate() {
    float value = 0.0f;
    if (_mixer && _mixer->GetFloat(_exposedVariable, value)) {
        Show(value);
    }
}

void AudioMixerVolumeAdjuster::SetVolume(float value) {
    if (_mixer) {
        _mixer->SetFloat(_exposedVariable, value);
    }
    Show(value);
}

void AudioMixerVolumeAdjuster::Show(float value) {
    if (_text) {
        _text->SetText(engine::FormatInvariant("{0}", value) + "db");
    }
}

}  // namespace Tarsel
