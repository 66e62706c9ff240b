#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "round/GameCodes.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace Tarsel {

// The menu music, on a child of the menu scene's music object: the parent's source plays the
// menu tunes, one more each time the menu scene loads, and the own source plays the music of
// the mode whose menu is open.
class MainMenuAudio : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    Clip _golfCourseStart, _golfCourseLoop, _drivingRangeStart, _drivingRangeLoop, _zelkStart,
        _zelkLoop;
    Clip _miniGolfLoop, _puttingGreenLoop, _medalLoop, _onlineLoop;
    float _timeToFade = 0.5f;
    std::vector<Clip> _mainMenuClips;

    // The tune the next menu load plays (one per game run).
    static int& NextMainMenuClipIndex();

    // Takes both sources and puts the next menu tune on the parent's; "AudioSources cant be
    // null" when either is missing.
    void OnCreate() override;

    void PlayTournamentMusic(ScoreType type);
    void StopTournamentMusic();
    void UpdateVolumes(float volume);
    void PlayClipAndThenFade(Clip first, Clip second);
    void PlayGolfCourseMusic() { PlayClipAndThenFade(_golfCourseStart, _golfCourseLoop); }
    void PlayZELKMusic() { PlayClipAndThenFade(_zelkStart, _zelkLoop); }
    void PlayDrivingRangeMusic() { PlayClipAndThenFade(_drivingRangeStart, _drivingRangeLoop); }
    void PlayPuttingGreenMusic() { PlayLoop(_puttingGreenLoop); }
    void PlayMiniGolfMusic() { PlayLoop(_miniGolfLoop); }
    void PlayMedalMusic() { PlayLoop(_medalLoop); }
    void PlayOnlineMusic() { PlayLoop(_onlineLoop); }

    ScoreType currentTournamentMode() const { return _currentTournamentMode; }
    engine::AudioSource* audioSource() const { return _audioSource.get(); }
    engine::AudioSource* parentAudioSource() const { return _parentAudioSource.get(); }

private:
    void PlayLoop(const Clip& loop);

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::AudioSource> _parentAudioSource;
    ScoreType _currentTournamentMode = ScoreType::None;
    engine::RoutineHandle _currentRoutine;
    engine::RoutineHandle _mainMenuFade;
};

}  // namespace Tarsel
