/*
 * Declares the commentary states that cover a stroke while the ball is under way, as a small
 * hierarchy over SoundSMState. The base state holds the clip pools and thresholds for the closing
 * comment and splits that comment in two: ChooseVerdict maps a plain set of inputs to a pair of
 * names, and PlayVerdict takes such a pair. The derived states add their own thresholds and
 * per-stroke measurements, and two of them hook the physics step to follow the ball as it moves.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "presentation/SoundSMState.h"

namespace Tarsel {

class BallSpin;
class BallState;
class GolfManager;

// From the hit to the next placement: follows the ball and comments the result at its stop.
class SoundSMHitState : public SoundSMState {
public:
    ClipPool _doubleBogeyAvailable, _bogeyAvailable, _parAvailable, _birdieAvailable,
        _eagleAvailable, _albatrosAvailable, _condorAvailable;
    ClipPool _greatGenericResultAvailable, _outAvailable, _lateralHazardAvailable, _pondAvailable,
        _bunkerAvailable;
    ClipPool _fantasticAudienceAvailable, _goodAudienceAvailable, _holeAudienceAvailable;
    ClipPool _fantasticApproachAvailable, _goodApproachAvailable, _badApproachAvailable;
    ClipPool _fantasticAvailable, _goodAvailable, _badAvailable;
    ClipPool _greenAvailable, _fairwayAvailable;

    float _fantasticStopBall = 0.0f;
    float _goodStopBall = 0.0f;
    float _fantasticStopBallShort = 0.0f;
    float _goodStopBallShort = 0.0f;
    float _goodApproachDistance = 0.0f;
    float _negativeHoleCommentProbability = 33.0f;
    float _startDistanceToHole = 0.0f;
    bool _ballHitFromGreen = false;

    void Initialize() override;
    void OnStartState() override;
    void OnStopBall() override;
    virtual void PlayAudioCondor();
    // SoundSMState answers false for every name, so a false result tells the caller that no class
    // in the chain took the field.
    bool SetValue(std::string_view field, float value) override;

    // Which verdict a stopped ball gets: the commentator pool and the audience reaction
    // ("fantastic", "good" or empty), for the inputs of the result commentary.
    struct VerdictInputs {
        // Each input has a neutral default, so a caller can fill in only what applies to the
        // stroke.
        float start = 0.0f;
        float distance = 0.0f;
        float carryMin = 0.0f;
        float carryMax = 0.0f;
        bool fairway = false;
        bool green = false;
        bool deepRough = false;
        bool pitch = false;
        bool hitFromGreen = false;
        int coin = 0;
        bool shortHole = false;
    };
    struct Verdict {
        // Both members are views that own no text: they must point at storage that outlives the
        // Verdict, such as string literals. A view of a temporary std::string would dangle.
        std::string_view commentator;
        std::string_view audience;
    };
    // Being const, it cannot draw from the pools held as members; the choice stays separate from
    // the playing.
    Verdict ChooseVerdict(const VerdictInputs& in) const;

protected:
    void AudienceReaction(ClipPool& pool);
    void PlayVerdict(const Verdict& verdict);
};

// Adds nothing to its base, but gives bunker strokes a type of their own.
class SoundSMStateBunkerHit : public SoundSMHitState {};

// Approaches: audience while the ball nears the hole, a reaction to back spin.
class SoundSMStateOutGreenHit : public SoundSMHitState {
public:
    float _minimumBallSpin = 1.0f;
    float _distanceToHoleForAudience = 0.0f;
    bool _shotFromBunker = false;
    // Both pointers start null and have to be assigned before anything dereferences them.
    BallState* _ball = nullptr;
    BallSpin* _ballSpin = nullptr;
    // These initialisers run once, when the state is constructed. The same object can be entered
    // for many strokes, so measurements of one stroke persist into the next unless they are set
    // again.
    float _currentDistanceToHole = 0.0f;
    float _lastFrameDistanceToHole = 0.0f;
    float _initialBSpin = 0.0f;
    engine::Vector3 _initialPosition;
    float _currentDistanceFromStart = 0.0f;
    float _lastFrameDistanceFromStart = 0.0f;
    bool _comingBack = false;
    bool _doPhysicsStep = false;
    std::string _randomGoodBackSpinClip;
    ClipPool _goodBackSpinAudienceAvailable, _nearHoleAudienceAvailable, _backSpinCommentsAvailable,
        _holeFromBunkerAvailable;

    // The one-time Initialize is reached through SoundSMState::OnStartState, so an override that
    // stops calling up the chain also loses that setup.
    void OnStartState() override;
    void OnPhysicsStep() override;
    void OnStopBall() override;
    bool SetValue(std::string_view field, float value) override;

protected:
    void OutGreenStop();
};

// Tee shots: the verdicts of a long drive.
class SoundSMStateFarOutGreenHit : public SoundSMStateOutGreenHit {
public:
    std::string _superShotGreen, _superShot, _superBadShot;
    float _fromTeeSuperShotDistance = 350.0f;
    float _fromTeeSuperBadShot = 40.0f;
    bool _shotFromTee = false;

    void OnStartState() override;
    void OnStopBall() override;
    bool SetValue(std::string_view field, float value) override;
    // Needed for the three single clips above, which are plain strings and not pools; the
    // inherited SetClip accepts no name.
    bool SetClip(std::string_view field, const std::string& clip) override;
};

// Putts: audience near the hole, a reaction when the ball runs away from it.
class SoundSMStateGreenHit : public SoundSMHitState {
public:
    float _distanceToHoleForAudience = 0.0f;
    float _minimumAcceptableDistanceFromHole = 5.0f;
    float _thresholdGoingAway = 1.0f;
    // Reuses the distance type for a pair of bounds. Both ends count as inside, so the default of
    // 0 to 0 contains nothing but exactly 0.
    DistanceRange _minimumAngleForTie;
    BallState* _ballState = nullptr;
    float _currentDistanceToHole = 0.0f;
    float _lastFrameDistanceToHole = 0.0f;
    engine::Vector3 _startPosition;
    engine::Vector3 _goingAwayPosition;
    bool _assignGoingAwayPosition = false;
    bool _doPhysicsStep = false;
    bool _playedGoingAwaySound = false;
    std::string _goingAwayCommentatorClip, _goingAwayAudienceClip;
    ClipPool _tieCommentsAvailable, _goingAwayAudienceAvailable, _goingAwayCommentsAvailable,
        _audienceNearHoleAvailable;

    void OnStartState() override;
    void OnPhysicsStep() override;
    void OnStopBall() override;
    bool SetValue(std::string_view field, float value) override;
    bool SetRange(std::string_view field, float low, float high) override;
};

}  // namespace Tarsel
