/*
 * Finds the audio source tagged in the loaded scene and sets its mixer group, volume and playback
 * by whether the main menu is showing. GetAmbientSoundReference fills _music, and the volume, mode
 * and drone calls do nothing without it, so ToggleAmbient or CheckMusicPrefs has to come first.
 * CheckMusicPrefs also settles _musicActive, which gates the mode and drone music handed to
 * components under that source's object. Muting for voice chat acts on the mixer instead and
 * leaves the source's volume alone.
 */
#include "presentation/Music.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "presentation/AudioSourceExtensions.h"
#include "presentation/DroneCameraAudio.h"
#include "presentation/MainMenuAudio.h"
#include "presentation/SoundSettings.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

constexpr const char* kMusicVolumeParameter = "MusicVolume";

// Volumes are stored in tenths: 7, which is also the default, gives 0.7.
float StoredVolume(const char* key) {
    return engine::World::Current().prefs().GetFloat(key, 7.0f) / 10.0f;
}

bool InMainMenu() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsMainMenu();
}

MainMenuAudio* MenuAudioOf(engine::AudioSource* source) {
    return source != nullptr ? source->gameObject().GetComponentInChildren<MainMenuAudio>(true)
                             : nullptr;
}

}  // namespace

// Has to run before the first mute, because a level read afterwards would be the muted one, and
// ApplyVoiceChatMute would restore that.
void Music::Start() {
    if (_musicAudioMixer) {
        _musicAudioMixer->GetFloat(kMusicVolumeParameter, defaultMusicGain);
    }
}

void Music::GetAmbientSoundReference() {
    // Cleared first, so that a scene without a tagged object doesn't keep the source of an earlier
    // scene.
    _music = nullptr;
    if (engine::SceneObject* tagged = engine::SceneObject::FindWithTag(kAmbientSoundTag)) {
        _music = tagged->GetComponent<engine::AudioSource>();
    }
    if (_music) {
        _music->outputAudioMixerGroup = InMainMenu() ? _musicMixer : _ambientMixer;
    }
}

void Music::ToggleAmbient() {
    GetAmbientSoundReference();
    if (InMainMenu() || !_music) {
        return;
    }
    engine::Log::Warning("Play ambient");
    GolfManager* gm = GolfManager::instance();
    SoundSettings* settings = gm != nullptr ? gm->GetComponent<SoundSettings>() : nullptr;
    // The selector decides both the stored volume and the mixer group, so the same source counts
    // as music or as ambience. Without settings it is ambience.
    const bool music = settings != nullptr && settings->SelectorIsMusic();
    _music->volume = StoredVolume(music ? "musicVolume" : "ambientVolume");
    _music->outputAudioMixerGroup = music ? _musicMixer : _ambientMixer;
    _music->Play();
}

void Music::PlayOneShotTypeOfGame() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !_oneShotTypeOfGameSource) {
        return;
    }
    std::shared_ptr<engine::AudioClip> clip;
    switch (gm->GetScoreType()) {
        case ScoreType::Classic:
            clip = _golfCourse;
            break;
        case ScoreType::Distance:
            clip = _drivingRange;
            break;
        case ScoreType::PuttingGreen:
            clip = _puttingGreen;
            break;
        case ScoreType::Minigolf:
            clip = _miniGolf;
            break;
        // Other kinds of game have no piece here; the clip stays null and the source is left
        // untouched.
        default:
            break;
    }
    if (!clip) {
        return;
    }
    _oneShotTypeOfGameSource->volume = StoredVolume("musicVolume");
    _oneShotTypeOfGameSource->clip = clip;
    _oneShotTypeOfGameSource->Play();
}

void Music::CheckMusicPrefs() {
    if (!InMainMenu()) {
        return;
    }
    GetAmbientSoundReference();
    if (!_music) {
        return;
    }
    // The old fade ends before the volumes are set, otherwise it could overwrite them.
    StopRoutine(_mainMusicFade);
    const float volume = StoredVolume("musicVolume");
    if (MainMenuAudio* menu = MenuAudioOf(_music.get())) {
        menu->UpdateVolumes(volume);
    }
    _mainMusicFade =
        StartRoutine(AudioSourceExtensions::PlayFade(_music, 0.0f, volume, kMenuFadeSeconds));
    // The fade's first step has run: a stored volume of 0 leaves the music silent.
    _musicActive = _music && _music->volume > 0.0f;
}

void Music::PlayTournamentMusic(ScoreType type) {
    if (!_musicActive || !_music) {
        return;
    }
    if (MainMenuAudio* menu = MenuAudioOf(_music.get())) {
        menu->PlayTournamentMusic(type);
    }
}

void Music::StopTournamentMusic() {
    if (!_musicActive || !_music) {
        return;
    }
    if (MainMenuAudio* menu = MenuAudioOf(_music.get())) {
        menu->StopTournamentMusic();
    }
}

void Music::PlayDroneMusic(bool play) {
    if (!_musicActive || !_music) {
        return;
    }
    if (auto* drone = _music->gameObject().GetComponentInChildren<DroneCameraAudio>(true)) {
        drone->PlayDroneAudio(play);
    }
}

float Music::GetMusicVolume() const {
    return _music ? _music->volume : 0.0f;
}

void Music::SetMusicVolume(float volume) {
    if (_music) {
        _music->volume = volume;
    }
}

// Can be called repeatedly: the mixer is written only when the connection and the muted flag
// disagree.
void Music::ApplyVoiceChatMute(bool voiceChatConnected) {
    if (!_musicAudioMixer) {
        return;
    }
    if (voiceChatConnected && !muted) {
        _musicAudioMixer->SetFloat(kMusicVolumeParameter, engine::AudioMixer::kMinDb);
        muted = true;
    } else if (!voiceChatConnected && muted) {
        _musicAudioMixer->SetFloat(kMusicVolumeParameter, defaultMusicGain);
        muted = false;
    }
}

}  // namespace Tarsel
