/*
 * Routes each gain entry through `Set`, which can log the value and push it to one mixer
 * parameter. The value is passed on unconverted and unclamped, so the mixer receives exactly the
 * number entered.
 */
#include "presentation/DebugAudio.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Tarsel {

// The two steps are independent: a null `logText` skips only the log, as for the audience gain,
// and a null `parameter` skips only the mixer. With no mixer the entry is still logged.
void DebugAudio::Set(const char* parameter, float value, const char* logText) {
    if (logText != nullptr) {
        engine::Log::Info(std::string(logText) + engine::FormatInvariant("{0}", value));
    }
    if (_mixer && parameter != nullptr) {
        _mixer->SetFloat(parameter, value);
    }
}

void DebugAudio::SetMusicGain(float value) {
    Set("MusicVolume", value, "Debug Audio: Set Music Gain: ");
}
void DebugAudio::SetAmbientGain(float value) {
    Set("AmbientVolume", value, "Debug Audio: Set Ambient Gain: ");
}
void DebugAudio::SetUIGain(float value) {
    Set("UIVolume", value, "Debug Audio: Set UI Gain: ");
}
void DebugAudio::SetSFXGain(float value) {
    Set("SFXVolume", value, "Debug Audio: Set SFX Gain: ");
}
void DebugAudio::SetCommentsGain(float value) {
    Set("CommentsVolume", value, "Debug Audio: Set Comments Gain: ");
}
void DebugAudio::SetAudienceGain(float value) {
    Set("AudienceVolume", value, nullptr);
}
void DebugAudio::SetVoiceChatGain(float value) {
    Set(nullptr, value, "Debug Audio: Set Voice Chat Gain: ");
}

}  // namespace Tarsel
