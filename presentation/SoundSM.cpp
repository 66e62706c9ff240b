/*
 * Picks a commentary state from where the ball lies, passes round events to it and plays the lines
 * it names. A local line goes through PlayNarrator, PlayCommentator or PlayAudience, which check
 * for local control, then through the matching Remote method, which finds the clip and plays it. A
 * line from another player enters at PlayClipRemote and skips that check. OnGameStarted has to run
 * first, since it enables the director and sets the first state. The spoken turn prompt is a
 * separate routine and doesn't depend on that.
 */
#include "presentation/SoundSM.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/ClipLocator.h"
#include "core/LocalizationManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "online/AvatarManager.h"
#include "presentation/AudioSourceExtensions.h"
#include "presentation/InterfaceSound.h"
#include "presentation/SoundSMBeforeHitState.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

// Stored in tenths like the music volume, but with a default of 5, which gives 0.5.
float AudienceVolume() {
    return engine::World::Current().prefs().GetFloat("audienceVolume", 5.0f) / 10.0f;
}

// A missing source counts as not playing, so callers need no null check of their own.
bool Plays(const engine::Ref<engine::AudioSource>& source) {
    return source && source->isPlaying();
}

void StopIfPlays(const engine::Ref<engine::AudioSource>& source) {
    if (Plays(source)) {
        source->Stop();
    }
}

const char* ClipTypeName(ClipType type) {
    switch (type) {
        case ClipType::Audience:
            return "Audience";
        case ClipType::Commentator:
            return "Commentator";
        case ClipType::Narrator:
            return "Narrator";
    }
    return "Unknown";
}

}  // namespace

void SoundSM::StartUp() {
    // The clock count is cut to its low 31 bits below, so the seed fits a 32-bit integer and isn't
    // negative.
    const auto seed = std::chrono::steady_clock::now().time_since_epoch().count();
    _random = std::make_unique<engine::Random>(static_cast<std::int32_t>(seed & 0x7fffffff));
}

Languages SoundSM::CurrentLanguage() {
    LocalizationManager* localization = LocalizationManager::instance();
    return localization != nullptr ? localization->currentLang : Languages::en;
}

// Asked for before StartUp or InitRandomWithSeed, this falls back to seed 0 and so to a repeatable
// sequence.
engine::RandomSource& SoundSM::Random() {
    if (!_random) {
        _random = std::make_unique<engine::Random>(0);
    }
    return *_random;
}

void SoundSM::InitRandomWithSeed(int seed) {
    _random = std::make_unique<engine::Random>(seed);
}

bool SoundSM::IsCorrectGameMode() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && !gm->IsPractice();
}

void SoundSM::OnGameStarted() {
    GolfManager* gm = GolfManager::instance();
    const bool classic = gm != nullptr && gm->IsClassic();
    // A stored value of 1 lets commentary run in practice too, but the game still has to be
    // classic.
    const bool override = engine::World::Current().prefs().GetInt("OverrideGameMode", 0) == 1;
    if (classic && (IsCorrectGameMode() || override)) {
        _enabled = true;
        CalculateInitialState();
    } else {
        _enabled = false;
        _currentState = nullptr;
    }
    // All three states are told, not just the current one, because the ball can bring any of them
    // up during the next hole. This happens with commentary disabled as well.
    for (SoundSMBeforeHitState* state : {_notGreenState, _greenState, _bunkerState}) {
        if (state != nullptr) {
            state->OnNextHole();
        }
    }
}

// Chooses the state for the coming stroke and fades out whatever the audience is still playing.
// Called at game start, when the ball is placed and before each next stroke, as the lie can differ
// each time.
void SoundSM::CalculateInitialState() {
    if (!_enabled) {
        return;
    }
    StartAudienceFade(1.0f);
    GolfManager* gm = GolfManager::instance();
    std::array<bool, 5> lie{};
    if (gm != nullptr && gm->ball) {
        lie = gm->ball->SimulatePosition();
    }
    // On green, playable, first cut, rough, bunker.
    SoundSMBeforeHitState* state = lie[0] ? _greenState : lie[4] ? _bunkerState : _notGreenState;
    ChangeState(state);
}

// A state link that was left unset ends here as an exception. The director is handed over before
// the state becomes current, because a state such as SoundSMBeforeHitState asks for it in
// OnStartState.
void SoundSM::ChangeState(SoundSMState* state) {
    if (state == nullptr) {
        throw std::invalid_argument("SoundSMSTate null");
    }
    state->SetStateMachine(this);
    SetCurrentState(state);
    _lastState = "Current state: " + state->name;
}

// Without a turn manager control counts as local, so lines still play.
bool SoundSM::HasLocalControl() const {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->HasLocalControl();
}

void SoundSM::OnPlaceBall() {
    CalculateInitialState();
    if (_currentState != nullptr && enabled()) {
        _currentState->OnPlaceBall();
    }
    // Outside the condition above, because the prompt can be running while commentary is off.
    StopYouPlayRoutine();
}

void SoundSM::OnNextStroke() {
    CalculateInitialState();
    StopYouPlayRoutine();
}

void SoundSM::OnClubHit() {
    if (_currentState != nullptr && enabled()) {
        _currentState->OnClubHit();
    }
    StopYouPlayRoutine();
}

void SoundSM::OnClubSelected() {
    if (_currentState != nullptr && enabled()) {
        _currentState->OnClubSelected();
    }
    StopYouPlayRoutine();
}

void SoundSM::OnStopBall() {
    if (_currentState != nullptr && enabled()) {
        _currentState->OnStopBall();
    }
}

void SoundSM::OnEntersZone() {
    if (_currentState != nullptr && enabled()) {
        _currentState->OnEntersZone();
    }
}

void SoundSM::OnExitsZone() {
    if (_currentState != nullptr && enabled()) {
        _currentState->OnExitsZone();
    }
}

void SoundSM::OnGoMainMenu() {
    StopYouPlayRoutine();
    StopIfPlays(_audienceSource);
    StopIfPlays(_narratorSource);
    StopIfPlays(_commentatorSource);
}

void SoundSM::FixedUpdate() {
    if (_currentState != nullptr && _enabled) {
        _currentState->OnPhysicsStep();
    }
}

// Entry for lines chosen on this machine. Passing false for remote makes PlayVoice send the line
// on to the other players.
void SoundSM::PlayNarrator(const std::string& clip, bool force) {
    if (clip.empty() || !HasLocalControl()) {
        return;
    }
    PlayNarratorRemote(clip, force, false);
}

void SoundSM::PlayCommentator(const std::string& clip, bool force) {
    if (clip.empty() || !HasLocalControl()) {
        return;
    }
    PlayCommentatorRemote(clip, force, false);
}

void SoundSM::PlayNarratorRemote(const std::string& clipName, bool force, bool remote) {
    PlayVoice(clipName, force, remote, true);
}

void SoundSM::PlayCommentatorRemote(const std::string& clipName, bool force, bool remote) {
    PlayVoice(clipName, force, remote, false);
}

// Narrator and commentator share this path and differ in label, locator, source and the type that
// is sent. They also exclude each other: a line that isn't forced is dropped, not queued, while
// either one speaks, and a forced line silences both before its clip is looked up.
void SoundSM::PlayVoice(const std::string& clipName, bool force, bool remote, bool narrator) {
    std::string& label = narrator ? _lastNarratorPlayed : _lastCommentatorPlayed;
    const std::string prefix = narrator ? "Narrator clip: " : "Commentator clip: ";
    if (clipName.empty()) {
        label = prefix + "none";
        return;
    }
    if (force) {
        StopIfPlays(_narratorSource);
        StopIfPlays(_commentatorSource);
    } else if (NarratorSourcePlaying() || CommentatorSourcePlaying()) {
        return;
    }
    const engine::Ref<ClipLocatorBase>& locator = narrator ? narratorClips : commentatorClips;
    AudioClipPtr clip = locator ? locator->GetClip(clipName, remote) : nullptr;
    if (!clip) {
        engine::Log::Warning("AudioClip " + clipName +
                             "not found for language: " + engine::EnumName(CurrentLanguage()));
        return;
    }
    const engine::Ref<engine::AudioSource>& source =
        narrator ? _narratorSource : _commentatorSource;
    if (source) {
        source->clip = clip;
        source->Play();
    }
    label = prefix + clipName;
    // A received line isn't sent again, or it would go back and forth between the players.
    if (!remote) {
        SendClip(clipName, narrator ? ClipType::Narrator : ClipType::Commentator, force);
    }
}

void SoundSM::SendClip(const std::string& clipName, ClipType clipType, bool force) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsOnline() && gm->avatarManager) {
        // The type travels as a number, so the values of ClipType are part of what players
        // exchange and have to agree on both ends.
        gm->avatarManager->PlayClip(clipName, static_cast<int>(clipType), force);
    }
}

void SoundSM::PlayAudience(const std::string& clip, bool force, bool loop) {
    if (clip.empty() || !HasLocalControl()) {
        return;
    }
    if (loop) {
        PlayAudienceRemoteLoop(clip, force, false);
    } else {
        PlayAudienceRemote(clip, force, false);
    }
}

void SoundSM::PlayAudienceRemote(const std::string& clipName, bool force, bool remote) {
    if (clipName.empty()) {
        _lastAudiencePlayed = "Audience clip: none";
        return;
    }
    // Looks at the normal source alone, so a sound on the forced source doesn't hold back an
    // ordinary one.
    if (!force && AudienceSourcePlaying()) {
        return;
    }
    AudioClipPtr clip = audienceClips ? audienceClips->GetClip(clipName, remote) : nullptr;
    if (!clip) {
        return;
    }
    // A copy of the reference, so that switching to the forced source below leaves _audienceSource
    // unchanged.
    engine::Ref<engine::AudioSource> channel = _audienceSource;
    if (force) {
        // The sound already running fades out on its own source while the forced one starts on the
        // second, so they overlap instead of cutting.
        if (AudienceSourcePlaying()) {
            StartAudienceFade(1.0f);
        }
        channel = _audienceForceSource;
    }
    if (!channel) {
        return;
    }
    channel->volume = AudienceVolume();
    channel->clip = clip;
    // Both sources share this handle, so a clip started on one also ends the fade routine of the
    // other.
    StopRoutine(_audienceFadeOutRoutine);
    _audienceFadeOutRoutine = StartRoutine(AudioSourceExtensions::PlayFadeInOut(channel));
    _lastAudiencePlayed = "Audience clip: " + clipName;
    if (!remote) {
        SendClip(clipName, ClipType::Audience, force);
    }
}

// Unlike PlayAudienceRemote, this sends nothing to other players, so loops stay local; remote
// matters only for the clip lookup. Each source keeps its own handle, which lets StopLoopRoutines
// end both loops.
void SoundSM::PlayAudienceRemoteLoop(const std::string& clipName, bool force, bool remote) {
    if (clipName.empty()) {
        _lastAudiencePlayed = "Audience loop clip: none";
        return;
    }
    AudioClipPtr clip = audienceClips ? audienceClips->GetClip(clipName, remote) : nullptr;
    if (!clip) {
        return;
    }
    const engine::Ref<engine::AudioSource>& channel =
        force ? _audienceForceSource : _audienceSource;
    if (!channel) {
        return;
    }
    channel->volume = AudienceVolume();
    channel->clip = clip;
    engine::RoutineHandle handle =
        StartRoutine(AudioSourceExtensions::PlayCrossfade(channel, clip->length()));
    (force ? _audienceForcedCrossfadeRoutine : _audienceCrossfadeRoutine) = handle;
}

void SoundSM::StartAudienceFade(float /*time*/) {
    if (!AudienceSourcePlaying()) {
        return;
    }
    // Takes the lower value so that a half-faded source doesn't jump up: at volume 0.2 with a
    // preference of 0.5 the fade starts from 0.2.
    const float from = std::min(_audienceSource->volume, AudienceVolume());
    _audienceFadeRoutine =
        StartRoutine(AudioSourceExtensions::Fade(_audienceSource, from, 0.0f, 1.0f));
}

void SoundSM::StopLoopRoutines() {
    StopRoutine(_audienceCrossfadeRoutine);
    StopRoutine(_audienceForcedCrossfadeRoutine);
}

void SoundSM::StopEverything() {
    StopIfPlays(_audienceSource);
    StopIfPlays(_narratorSource);
    StopIfPlays(_youPlayOnlineSource);
    StopIfPlays(_commentatorSource);
}

bool SoundSM::NarratorSourcePlaying() const {
    return Plays(_narratorSource);
}
bool SoundSM::CommentatorSourcePlaying() const {
    return Plays(_commentatorSource);
}
bool SoundSM::AudienceSourcePlaying() const {
    return Plays(_audienceSource);
}
bool SoundSM::ForcedAudienceSourcePlaying() const {
    return Plays(_audienceForceSource);
}
bool SoundSM::AudienceCrossfadeAvailable() const {
    return AudioSourceExtensions::CrossfadeAvailable();
}

// The notice sounds at every change of turn, while the spoken prompt is kept for the local player.
void SoundSM::OnNextTurn() {
    if (InterfaceSound* ui = InterfaceSound::instance()) {
        ui->PlayGameNotice();
    }
    CheckOnlineYouPlayComment();
}

void SoundSM::CheckOnlineYouPlayComment() {
    // A valid handle stands for a prompt already under way; a second routine would double the
    // reminders.
    if (_youPlayRoutine.valid()) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || tm == nullptr) {
        return;
    }
    ScoreLogicBase* score = gm->GetScoreLogic();
    if (score != nullptr && score->IsFinished()) {
        return;
    }
    if (gm->IsMultiplayer() && tm->IsLocalPlayerTurn() && gm->CanPlay(tm->GetCurrentTurn())) {
        _youPlayRoutine = StartRoutine(PlayYouPlay());
    }
}

void SoundSM::StopYouPlayRoutine() {
    if (!_youPlayRoutine.valid()) {
        return;
    }
    StopRoutine(_youPlayRoutine);
    // Cleared as well as stopped, because CheckOnlineYouPlayComment refuses to start while the
    // handle is valid. The source is stopped separately, since a one-shot plays on after its
    // routine has ended.
    _youPlayRoutine = {};
    StopIfPlays(_youPlayOnlineSource);
}

// Reminds the local player that it is their turn. The line is picked once, before the first wait,
// so each repeat says the same thing. English varies it by the ball's state, and other languages
// use the common line.
engine::Routine SoundSM::PlayYouPlay() {
    std::string name = "X-You_Play-1";
    if (CurrentLanguage() == Languages::en) {
        GolfManager* gm = GolfManager::instance();
        BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
        if (ball != nullptr && ball->IsOut()) {
            name = "X-You_Drop-1";
        } else if (ball != nullptr && ball->IsWait()) {
            name = "X-You_Set-1";
        } else if (engine::World::Current().random().Range(0, 2) == 1) {
            name = "X-You_Hit-1";
        }
    }
    AudioClipPtr clip = narratorClips ? narratorClips->GetClip(name, false) : nullptr;
    if (!clip) {
        co_return;
    }
    co_await engine::Seconds{_timeToWaitForYouPlay};
    bool played = false;
    // Has no exit of its own and repeats until StopYouPlayRoutine ends it.
    while (true) {
        GolfManager* gm = GolfManager::instance();
        const bool paused = gm != nullptr && gm->paused;
        if (!paused && !NarratorSourcePlaying() && !CommentatorSourcePlaying() &&
            _youPlayOnlineSource) {
            _youPlayOnlineSource->PlayOneShot(clip);
            played = true;
        }
        // Until the prompt has been heard once it is retried every half second. After that each
        // round waits the full interval, 15 seconds by default, even if a pause or another voice
        // blocked it.
        co_await engine::Seconds{played ? _timeBetweenYouPlaySounds : 0.5f};
    }
}

// Local control isn't checked here, since these lines arrive during another player's turn. The
// true passed on keeps them from being sent back.
void SoundSM::PlayClipRemote(const std::string& clipName, ClipType clipType, bool force) {
    engine::Log::Warning(std::string("Play remote ") + ClipTypeName(clipType) + " clip");
    switch (clipType) {
        case ClipType::Audience:
            PlayAudienceRemote(clipName, force, true);
            break;
        case ClipType::Commentator:
            PlayCommentatorRemote(clipName, force, true);
            break;
        case ClipType::Narrator:
            PlayNarratorRemote(clipName, force, true);
            break;
    }
}

}  // namespace Tarsel
