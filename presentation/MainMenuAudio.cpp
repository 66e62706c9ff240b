/*
 * Keeps the menu tune and the music of a mode from sounding together: starting a mode's piece
 * stops the tune on the parent's source, and stopping the piece fades the tune back in. A mode
 * comes in through PlayTournamentMusic and ends either in a start-then-loop routine or in a plain
 * loop on the own source. Both share _currentRoutine, and the fade back keeps its own handle.
 */
#include "presentation/MainMenuAudio.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "presentation/AudioSourceExtensions.h"
#include "presentation/Music.h"

namespace Tarsel {

namespace {
// Lives outside the component, so a newly created MainMenuAudio continues the rotation where the
// previous one left it.
engine::WorldLocal<int> nextMainMenuClipIndex;
}

int& MainMenuAudio::NextMainMenuClipIndex() {
    return *nextMainMenuClipIndex;
}

void MainMenuAudio::OnCreate() {
    _currentRoutine = {};
    _mainMenuFade = {};
    _currentTournamentMode = ScoreType::None;
    _audioSource = GetComponent<engine::AudioSource>();
    engine::SceneObject* parent = gameObject().parent();
    _parentAudioSource = parent != nullptr ? parent->GetComponent<engine::AudioSource>() : nullptr;
    if (!_audioSource || !_parentAudioSource) {
        throw std::invalid_argument("AudioSources cant be null");
    }
    // Without tunes there is nothing to rotate (and no count to wrap the index by).
    if (_mainMenuClips.empty()) {
        return;
    }
    // The index may come from a component with a longer clip list, so it is brought back into
    // range before it is used as a subscript.
    int& next = NextMainMenuClipIndex();
    const int count = static_cast<int>(_mainMenuClips.size());
    if (next < 0 || next >= count) {
        next = 0;
    }
    _parentAudioSource->clip = _mainMenuClips[static_cast<std::size_t>(next)];
    // With three tunes the index goes 0, 1, 2 and then (2 + 1) % 3 = 0.
    next = (next + 1) % count;
}

void MainMenuAudio::PlayTournamentMusic(ScoreType type) {
    // Asking again for the current mode leaves its music as it is instead of restarting it.
    if (type == _currentTournamentMode) {
        return;
    }
    switch (type) {
        case ScoreType::Classic:
            PlayGolfCourseMusic();
            break;
        case ScoreType::Points:
            PlayZELKMusic();
            break;
        case ScoreType::Distance:
            PlayDrivingRangeMusic();
            break;
        case ScoreType::PuttingGreen:
            PlayPuttingGreenMusic();
            break;
        case ScoreType::Minigolf:
            PlayMiniGolfMusic();
            break;
        case ScoreType::Match:
            PlayOnlineMusic();
            break;
        case ScoreType::Medal:
            PlayMedalMusic();
            break;
        case ScoreType::None:
            StopTournamentMusic();
            break;
        // Learning changes no music, yet the mode is still recorded below.
        case ScoreType::Learning:
            break;
    }
    _currentTournamentMode = type;
}

void MainMenuAudio::PlayLoop(const Clip& loop) {
    if (!_audioSource || !_parentAudioSource) {
        return;
    }
    // A start-then-loop piece still running would put its own loop over this one.
    StopRoutine(_currentRoutine);
    _currentRoutine = {};
    _parentAudioSource->Stop();
    _audioSource->clip = loop;
    _audioSource->loop = true;
    _audioSource->Play();
}

void MainMenuAudio::PlayClipAndThenFade(Clip first, Clip second) {
    if (!_audioSource || !_parentAudioSource || _currentRoutine.valid()) {
        return;
    }
    _parentAudioSource->Stop();
    _currentRoutine = StartRoutine(AudioSourceExtensions::PlayClipAndThenFadeLoop(
        _audioSource, std::move(first), std::move(second), _timeToFade));
}

void MainMenuAudio::StopTournamentMusic() {
    StopRoutine(_currentRoutine);
    _currentRoutine = {};
    if (_audioSource) {
        _audioSource->Stop();
        _audioSource->clip = nullptr;
    }
    // An earlier fade is stopped first, so that two calls in a row don't leave two of them driving
    // the parent's volume. The volume read here is the level the tune returns to.
    StopRoutine(_mainMenuFade);
    if (_parentAudioSource) {
        _mainMenuFade = StartRoutine(AudioSourceExtensions::PlayFade(
            _parentAudioSource, 0.0f, _parentAudioSource->volume, Music::kMenuFadeSeconds));
    }
}

void MainMenuAudio::UpdateVolumes(float volume) {
    if (_audioSource) {
        _audioSource->volume = volume;
    }
    if (_parentAudioSource) {
        _parentAudioSource->volume = volume;
    }
}

}  // namespace Tarsel
