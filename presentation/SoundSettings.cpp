/*
 * Keeps the player's volume sliders, the preference store and the audible sources in step.
 * LoadVolumes fills the sliders from the store and opens the gate canBeUpdated; UpdateVolumes then
 * pushes the sliders to labels, sources and mixer and saves them again. Until that first load
 * UpdateVolumes does nothing, which keeps unset sliders from overwriting stored values. The
 * voice-chat switch takes a separate route through OnVoiceChatToggle, guarded by a flag while the
 * toggle is set from the store.
 */
#include "presentation/SoundSettings.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/VoiceChatManager.h"
#include "platform/MenuManager.h"
#include "presentation/AudioSelector.h"
#include "presentation/DebugAudio.h"
#include "presentation/MainMenuAudio.h"

namespace Tarsel {

namespace {

constexpr const char* kVoiceChatEnabled = "VoiceChatEnabled";

void SetVolume(const std::vector<engine::Ref<engine::AudioSource>>& sources, float volume) {
    for (const auto& s : sources) {
        if (s) {
            s->volume = volume;
        }
    }
}

void ShowWhole(const engine::Ref<engine::Text>& label, float value) {
    if (label) {
        // Drops the fraction and does not round: 7.9 is shown as 7.
        label->SetText(std::to_string(static_cast<int>(std::trunc(value))));
    }
}

}  // namespace

void SoundSettings::Start() {
    if (debugAudio) {
        debugAudio->Init();
    }
}

void SoundSettings::GetAmbientReferences() {
    engine::SceneObject* ambient = engine::SceneObject::Find(kAmbientSoundName);
    // Without an ambient object the earlier references are kept as they were.
    if (ambient == nullptr) {
        return;
    }
    ambientSource = ambient->GetComponent<engine::AudioSource>();
    selector = ambient->GetComponent<AudioSelector>();
    _mainMenuAudio = ambient->GetComponentInChildren<MainMenuAudio>(true);
}

void SoundSettings::Initialize() {
    if (!firstInitialization) {
        return;
    }
    GetAmbientReferences();
    // Has to precede any update, since it sets canBeUpdated; it also applies the volumes itself
    // before returning.
    LoadVolumes();
    UpdateVolumes(true);
    firstInitialization = false;
}

void SoundSettings::OnGameStarted() {
    GetAmbientReferences();
    UpdateVolumes(true);
}

void SoundSettings::LoadVolumes() {
    engine::Prefs& prefs = engine::World::Current().prefs();
    musicSlider = prefs.GetFloat("musicVolume", 5.0f);
    ambientSlider = prefs.GetFloat("ambientVolume", 5.0f);
    fxSlider = prefs.GetFloat("fxVolume", 5.0f);
    // Comments default to 0, so they stay silent until the player raises them, unlike the others,
    // which start at 5.
    commentsSlider = prefs.GetFloat("commentsVolume2", 0.0f);
    uiSlider = prefs.GetFloat("uiVolume", 5.0f);
    if (voiceChatToggle) {
        // Showing the stored choice is not a change of it: voice chat is left as it is.
        _ignoreVoiceToggle = true;
        voiceChatToggle->SetIsOn(prefs.GetInt(kVoiceChatEnabled, 1) == 1);
        // The flag starts out true, so toggle events that arrive before this first load are
        // ignored as well.
        _ignoreVoiceToggle = false;
    }
    audienceSlider = prefs.GetFloat("audienceVolume", 5.0f);
    voiceSlider = prefs.GetFloat("voiceChatVolume", 5.0f);
    // Set only after all seven sliders are read, because the update below writes every one of them
    // back to the store.
    canBeUpdated = true;
    UpdateVolumes(true);
}

void SoundSettings::UpdateVolumes(bool) {
    if (!canBeUpdated) {
        return;
    }
    GetAmbientReferences();
    if (ambientSource) {
        // One source carries either kind of track, so the selector decides which slider rules it.
        // Sliders run to 10 and sources take a fraction: 5 becomes 0.5.
        ambientSource->volume = (SelectorIsMusic() ? musicSlider : ambientSlider) / 10.0f;
    }
    if (_mainMenuAudio) {
        _mainMenuAudio->UpdateVolumes(musicSlider / 10.0f);
    }
    ShowWhole(numberMusic, musicSlider);
    ShowWhole(numberAmbient, ambientSlider);
    ShowWhole(numberComments, commentsSlider);
    ShowWhole(numberFX, fxSlider);
    if (numberVoice) {
        // Unlike the other labels, this one is not cut to a whole number.
        numberVoice->SetText(engine::FormatInvariant("{0}", voiceSlider));
    }
    ShowWhole(numberUI, uiSlider);
    ShowWhole(numberAudience, audienceSlider);
    SetVolume(commentSources, commentsSlider / 10.0f);
    SetVolume(fxSources, fxSlider / 10.0f);
    SetVolume(uiSources, uiSlider / 10.0f);
    SetVolume(audienceSources, audienceSlider / 10.0f);
    if (mixer) {
        // The mixer channel takes decibels, so the slider is converted and not divided by 10.
        mixer->SetFloat("VoiceChatVolume", GetValueForMixer(voiceSlider));
    }
    // Each applied update is also stored, so callers need no separate save.
    SaveVolumes();
}

void SoundSettings::SaveVolumes() {
    engine::Prefs& prefs = engine::World::Current().prefs();
    prefs.SetFloat("musicVolume", musicSlider);
    prefs.SetFloat("ambientVolume", ambientSlider);
    prefs.SetFloat("fxVolume", fxSlider);
    prefs.SetFloat("commentsVolume2", commentsSlider);
    prefs.SetFloat("uiVolume", uiSlider);
    prefs.SetFloat("audienceVolume", audienceSlider);
    prefs.SetFloat("voiceChatVolume", voiceSlider);
    // The switch has other writers (the player record, the voice control): the toggle only shows
    // the last load, so it writes the key only where nothing has yet; its own changes are
    // written by OnVoiceChatToggle.
    if (!prefs.HasKey(kVoiceChatEnabled)) {
        // A missing toggle counts as on and stores 1.
        prefs.SetInt(kVoiceChatEnabled, !voiceChatToggle || voiceChatToggle->isOn() ? 1 : 0);
    }
}

float SoundSettings::GetValueForMixer(float slider) {
    // Examples: 0 gives -80, 2.5 gives -40, 5 gives 0 and 10 gives 20. Both formulas meet at 0 for
    // 5, so the level does not jump there, but the lower half is four times as steep.
    return slider < 5.0f ? 16.0f * slider - 80.0f : 4.0f * (slider - 5.0f);
}

bool SoundSettings::SelectorIsMusic() const {
    return !selector || selector->GetIsCurrentMusic();
}

void SoundSettings::OnVoiceChatToggle(bool on) {
    if (_ignoreVoiceToggle) {
        return;
    }
    // With a manager present the change is left to it; otherwise the key is written here, so the
    // choice is still kept.
    if (VoiceChatManager* voice = VoiceChatManager::instance()) {
        voice->SetEnabled(on);
    } else {
        engine::World::Current().prefs().SetInt(kVoiceChatEnabled, on ? 1 : 0);
    }
}

void SoundSettings::ResetToDefault() {
    musicSlider = 5.0f;
    ambientSlider = 5.0f;
    fxSlider = 5.0f;
    commentsSlider = 0.0f;
    uiSlider = 5.0f;
    if (voiceChatToggle) {
        voiceChatToggle->SetIsOn(true);
    }
    // Called directly so the reset does not depend on the toggle reporting a change; if it does
    // report one, the same value is merely applied twice.
    OnVoiceChatToggle(true);
    audienceSlider = 5.0f;
    voiceSlider = 5.0f;
    // Applies and stores the defaults, provided the volumes were loaded before; otherwise only the
    // fields have changed.
    UpdateVolumes(true);
}

void SoundSettings::TogglePanel() {
    MenuManager* menus = MenuManager::main();
    if (menus != nullptr && settingsPanel) {
        menus->Open(*settingsPanel);
    }
}

void SoundSettings::AssignMixers() {
    for (const auto& s : fxSources) {
        // Empty entries are skipped, but the group itself is passed on unchecked, even when unset.
        if (s) {
            s->outputAudioMixerGroup = fxOutput;
        }
    }
    for (const auto& s : uiSources) {
        if (s) {
            s->outputAudioMixerGroup = uiOutput;
        }
    }
}

}  // namespace Tarsel
