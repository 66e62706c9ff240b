#pragma once

#include <memory>

#include "core/SingletonComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/SoundSM.h"
#include "round/GameCodes.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
}  // namespace engine

namespace Tarsel {

// The music of whatever scene is loaded: its music or ambient track (the object tagged
// "ambientSound"), the menu music's fade-in and mode music, and a short piece at the start of
// each game.
class Music : public SingletonComponent<Music> {
public:
    static constexpr const char* kAmbientSoundTag = "ambientSound";
    static constexpr float kMenuFadeSeconds = 2.5f;

    engine::Ref<SoundSM> _soundSM;
    engine::Ref<engine::AudioSource> _oneShotTypeOfGameSource;
    std::shared_ptr<engine::AudioClip> _drivingRange;
    std::shared_ptr<engine::AudioClip> _puttingGreen;
    std::shared_ptr<engine::AudioClip> _golfCourse;
    std::shared_ptr<engine::AudioClip> _miniGolf;
    std::shared_ptr<engine::AudioMixerGroup> _ambientMixer;
    std::shared_ptr<engine::AudioMixerGroup> _musicMixer;
    std::shared_ptr<engine::AudioMixer> _musicAudioMixer;
    float defaultMusicGain = 0.0f;
    bool muted = false;

    SoundSM* GetSoundSM() const { return _soundSM.get(); }
    bool MusicActive() const { return _musicActive; }
    engine::AudioSource* music() const { return _music.get(); }

    void Start() override;

    // Game start: outside the main menu, the scene's track at its stored volume.
    void ToggleAmbient();
    // Game start: the piece of the kind of game.
    void PlayOneShotTypeOfGame();
    // Menu start: the menu music's volumes and its fade-in.
    void CheckMusicPrefs();
    // Every menu that opens hands over the mode of its music.
    void PlayTournamentMusic(ScoreType type);
    void StopTournamentMusic();
    // The drone camera on and off: the music object's drone tunes take over from its track.
    void PlayDroneMusic(bool play);
    float GetMusicVolume() const;
    void SetMusicVolume(float volume);
    // Voice chat speaks over silent music: while it is connected "MusicVolume" sits at -80 dB,
    // and returns to the level read at start once it is not.
    void ApplyVoiceChatMute(bool voiceChatConnected);

private:
    void GetAmbientSoundReference();

    bool _musicActive = true;
    engine::Ref<engine::AudioSource> _music;
    engine::RoutineHandle _mainMusicFade;
};

}  // namespace Tarsel
