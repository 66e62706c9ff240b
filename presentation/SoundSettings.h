#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/MenuBase.h"
#include "presentation/AudioSelector.h"
#include "presentation/DebugAudio.h"
#include "presentation/MainMenuAudio.h"

namespace engine {
class AudioMixer;
class AudioMixerGroup;
}  // namespace engine

namespace Tarsel {

// The player's seven volumes (0 to 10) and the voice-chat switch: stored in the preference store
// and applied to the game's sources and to the mixer's voice-chat channel. Volumes are applied
// only once they have been loaded the first time.
class SoundSettings : public engine::Component {
public:
    static constexpr const char* kAmbientSoundName = "AmbientSound";

    bool canBeUpdated = false;
    engine::Ref<engine::AudioSource> ambientSource;
    std::vector<engine::Ref<engine::AudioSource>> fxSources;
    std::vector<engine::Ref<engine::AudioSource>> uiSources;
    std::vector<engine::Ref<engine::AudioSource>> audienceSources;
    std::vector<engine::Ref<engine::AudioSource>> commentSources;
    std::shared_ptr<engine::AudioMixerGroup> fxOutput;
    std::shared_ptr<engine::AudioMixerGroup> uiOutput;
    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Ref<DebugAudio> debugAudio;
    // The settings screen (a menu of the stack).
    engine::Ref<MenuBase> settingsPanel;
    // The panel's slider values, 0 to 10; the panel's sliders write them and then call
    // UpdateVolumes.
    float musicSlider = 0.0f;
    float ambientSlider = 0.0f;
    float commentsSlider = 0.0f;
    float fxSlider = 0.0f;
    float voiceSlider = 0.0f;
    float uiSlider = 0.0f;
    float audienceSlider = 0.0f;
    engine::Ref<engine::Text> numberMusic, numberAmbient, numberComments, numberFX, numberVoice,
        numberUI, numberAudience;
    engine::Ref<AudioSelector> selector;
    engine::Ref<engine::Toggle> voiceChatToggle;
    engine::Ref<MainMenuAudio> _mainMenuAudio;
    bool _ignoreVoiceToggle = true;
    bool firstInitialization = true;

    void Start() override;

    // The game manager's first enabling: load, apply and store the volumes once.
    void Initialize();
    // Each game start: the new scene's track gets the volumes.
    void OnGameStarted();
    void LoadVolumes();
    void UpdateVolumes(bool updateVoiceChat);
    void UpdateVolumes() { UpdateVolumes(true); }
    void SaveVolumes();
    // Slider value to decibels: 16 v - 80 below 5, 4 (v - 5) from 5 on.
    static float GetValueForMixer(float slider);
    // Whether the scene's track is music; true without a selector.
    bool SelectorIsMusic() const;
    void OnVoiceChatToggle(bool on);
    void ResetToDefault();
    // Opens the settings screen over the current menu.
    void TogglePanel();
    void AssignMixers();

private:
    void GetAmbientReferences();
};

}  // namespace Tarsel
