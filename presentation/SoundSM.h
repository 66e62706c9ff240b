#pragma once

#include <memory>
#include <string>

#include "core/Languages.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/SoundSMState.h"
#include "presentation/StateAssets.h"
#include "presentation/StateMachine.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace Tarsel {

class ClipLocatorBase;
class SoundSMBeforeHitState;

// How a clip sent between players is voiced.
enum class ClipType { Audience = 0, Commentator = 1, Narrator = 2 };

using SoundStates = StateAssets<SoundSMState>;

// The commentary director: narrator, commentator and audience react to the local player's
// strokes through the current commentary state. Lines are named by the states and looked up in
// each voice's locator, in the current language.
class SoundSM : public StateMachine<SoundSMState> {
public:
    std::string _lastNarratorPlayed, _lastAudiencePlayed, _lastState, _lastCommentatorPlayed;
    SoundSMBeforeHitState* _notGreenState = nullptr;
    SoundSMBeforeHitState* _greenState = nullptr;
    SoundSMBeforeHitState* _bunkerState = nullptr;
    engine::Ref<engine::AudioSource> _narratorSource;
    engine::Ref<engine::AudioSource> _audienceSource;
    engine::Ref<engine::AudioSource> _audienceForceSource;
    engine::Ref<engine::AudioSource> _commentatorSource;
    engine::Ref<engine::AudioSource> _youPlayOnlineSource;
    float _timeToWaitForYouPlay = 0.5f;
    float _timeBetweenYouPlaySounds = 15.0f;
    engine::Ref<ClipLocatorBase> audienceClips, commentatorClips, narratorClips;
    bool _enabled = false;
    engine::RoutineHandle _youPlayRoutine;
    engine::RoutineHandle _audienceFadeRoutine;
    engine::RoutineHandle _audienceFadeOutRoutine;
    engine::RoutineHandle _audienceCrossfadeRoutine;
    engine::RoutineHandle _audienceForcedCrossfadeRoutine;
    std::unique_ptr<engine::Random> _random;
    // The loaded states the director's references point into.
    std::shared_ptr<SoundStates> states;

    // Round events.
    virtual void OnGameStarted();
    virtual void OnPlaceBall();
    virtual void OnClubHit();
    virtual void OnStopBall();
    virtual void OnNextTurn();
    virtual void OnNextStroke();
    virtual void OnClubSelected();
    virtual void OnEntersZone();
    virtual void OnExitsZone();
    // Stops the prompt, the audience, narrator and commentator.
    virtual void OnGoMainMenu();

    // Another player's director played this line.
    void PlayClipRemote(const std::string& clipName, ClipType clipType, bool force);

    void PlayNarrator(const std::string& clip, bool force);
    void PlayCommentator(const std::string& clip, bool force);
    void PlayAudience(const std::string& clip, bool force, bool loop);
    void PlayNarratorRemote(const std::string& clipName, bool force, bool remote);
    void PlayCommentatorRemote(const std::string& clipName, bool force, bool remote);
    void PlayAudienceRemote(const std::string& clipName, bool force, bool remote);
    void PlayAudienceRemoteLoop(const std::string& clipName, bool force, bool remote);
    void StartAudienceFade(float time);
    void StopLoopRoutines();
    void StopEverything();
    void ChangeState(SoundSMState* state);
    void CalculateInitialState();
    bool NarratorSourcePlaying() const;
    bool CommentatorSourcePlaying() const;
    bool AudienceSourcePlaying() const;
    bool ForcedAudienceSourcePlaying() const;
    bool AudienceCrossfadeAvailable() const;
    engine::RandomSource& Random();
    void InitRandomWithSeed(int seed);
    bool IsCorrectGameMode() const;
    void CheckOnlineYouPlayComment();
    void StopYouPlayRoutine();
    engine::Routine PlayYouPlay();

    static Languages CurrentLanguage();

    void FixedUpdate() override;

protected:
    void StartUp() override;

private:
    bool HasLocalControl() const;
    void PlayVoice(const std::string& clipName, bool force, bool remote, bool narrator);
    // Mirrors a clip played here to the other players of an online game.
    void SendClip(const std::string& clipName, ClipType clipType, bool force);
};

}  // namespace Tarsel
