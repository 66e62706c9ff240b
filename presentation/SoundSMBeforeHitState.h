/*
 * Declares the states that run before a stroke: a shared base that answers ball placement, club
 * choice, the hit and the next hole, and two variants for strokes on and off the green. Setup
 * reaches them by field name through the Set methods, which take numbers, ranges, clips and links
 * to other states. Delayed remarks are routines, and a handle to the pending one is kept in the
 * object so that it can be reached from outside the routine. Both variants replace the exit step
 * with an empty body, so the base's exit handling does not run when one of them is left.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "presentation/SoundSMState.h"

namespace Tarsel {

// Forward declarations are enough here because the header only holds pointers to these types; code
// that calls through them needs the full headers.
class BallState;
class ScoreLogicGC;

// What is said while the player prepares a stroke, and the hand-over at the hit to the hit
// state whose landing range holds the predicted landing distance.
class SoundSMBeforeHitState : public SoundSMState {
public:
    ClipPool _placeBallAvailable, _teeAvailable;
    ClipPool _parAvailable, _birdieAvailable, _eagleAvailable, _albatrosAvailable, _condorAvailable,
        _bogeyAvailable;
    ClipPool _parLastHoleAvailable, _birdieLastHoleAvailable, _eagleLastHoleAvailable,
        _albatrosLastHoleAvailable, _condorLastHoleAvailable, _bogeyLastHoleAvailable,
        _doubleBogeyLastHoleAvailable;
    ClipPool _aboveParAvailable, _belowParAvailable, _parBeforeHitAvailable;
    ClipPool _waterAheadAvailable, _parThreeHoleAvailable, _nearGreenAvailable,
        _bunkerNearHoleAvailable, _dogLegAvailable;
    std::string _longSecondShot;

    float _distanceLongSecondShot = 290.0f;
    float _minDistanceForStartStateSound = 80.0f;
    float _checkWaterSphereRadius = 10.0f;
    float _checkGreenNearHoleRadius = 50.0f;
    int _minimumBunkersAroundHole = 2;
    float _nearGreenValue = 40.0f;
    float _timeToWaitOnStartSound = 2.0f;
    float _timeToWaitToBeAbleToPlayAnotherSound = 30.0f;

    // Each of these six links has a distance range of matching name below, two for landings on the
    // green and four for landings off it. A link and its range have to be configured together. A
    // link stays null until it is set.
    SoundSMState* _farFromHoleGreenHit = nullptr;
    SoundSMState* _nearHoleGreenHit = nullptr;
    SoundSMState* _farOutGreenHit = nullptr;
    SoundSMState* _mediumOutGreenHit = nullptr;
    SoundSMState* _nearOutGreenHit = nullptr;
    SoundSMState* _closeOutGreenHit = nullptr;
    DistanceRange _farGreenDistance, _nearGreenDistance;
    DistanceRange _farHitOutGreenDistances, _mediumHitOutGreenDistances, _nearHitOutGreenDistances,
        _closeHitOutGreenDistances;

    float _startDistanceToHole = 0.0f;
    int _holePar = 0;
    BallState* _ballState = nullptr;
    ScoreLogicGC* _scoreLogic = nullptr;
    engine::RoutineHandle _startStatePlaySoundCR;
    float _elapsedTimeSinceLastAudio = 0.0f;
    // These flags live in the object rather than in a routine, so they outlast one entry into the
    // state. A remark can be said again only after its flag has been cleared.
    bool _ballPlacedCommentPlayed = false;
    bool _hasPlayedRandomCommentAtStart = false;
    bool _hasPlayedPreviousHoleCommentAtStart = false;
    bool _hasPlayedLongSecondShotComment = false;
    bool _hasPlayedForResultComment = false;
    std::vector<std::string> _doglegHoles;

    void Initialize() override;
    void OnStartState() override;
    void OnExitState() override;
    void OnPlaceBall() override;
    void OnClubSelected() override;
    void OnClubHit() override;
    void OnNextHole() override;
    // Virtual, so a variant can choose the hit state differently while keeping the rest of the hit
    // handling.
    virtual void ChangeToStateFitForDistance();

    bool SetValue(std::string_view field, float value) override;
    bool SetRange(std::string_view field, float low, float high) override;
    bool SetLink(std::string_view field, SoundSMState* state) override;
    bool SetClip(std::string_view field, const std::string& clip) override;

    // The hole checks of the tee remarks.
    bool CheckWaterAhead() const;
    bool CheckDogLeg() const;
    bool CheckGreenBunkers() const;
    // Strokes under par so far (negative: over par).
    int PlayerParSituation() const;

protected:
    void StopPendingRemark();

private:
    engine::Routine PreviousHoleRemark(float delay);
    // The clip is taken by value so the routine has its own copy for as long as it waits; a
    // reference could outlive the caller's string.
    engine::Routine RandomTeeRemark(float delay, std::string clip);
    engine::Routine ForParRemark(float delay);
    bool NarratorPlaying() const;
};

class SoundSMStateBeforeHitInGreen : public SoundSMBeforeHitState {
public:
    // The empty body keeps the base exit step from running. Cleanup added to the base will not
    // reach this state unless it is called here.
    void OnExitState() override {}
};

class SoundSMStateBeforeHitOutGreen : public SoundSMBeforeHitState {
public:
    ClipPool _fantasticAvailable, _goodAvailable, _badAvailable, _rightAvailable, _leftAvailable,
        _hookAvailable, _sliceAvailable;
    float _fairwayLimit = 12.0f;
    float _forceLimit = 20.0f;
    float _percentageFantasticHitOnClubHit = 0.75f;
    float _ballZonePenalty = 1.0f;

    void Initialize() override;
    // Empty for the same reason as in the green variant: leaving this state does not trigger the
    // base's exit step.
    void OnExitState() override {}
    void OnClubHit() override;
    bool SetValue(std::string_view field, float value) override;

    // Which sideways pool a hit goes to, if any: "slice", "right", "hook", "left", or empty for
    // the quality comment. `putter`: the club in hand is a putter.
    static std::string_view SidewaysComment(float fairwayOffset, float playerOffset, float side,
                                            float speed, float angle, bool putter,
                                            float fairwayLimit, float forceLimit);
    // The quality comment's pool ("fantastic", "good", "bad") or empty for none.
    static std::string_view QualityComment(float startDistance, float distance, float carryMin,
                                           float carryMax, float bounceMin, float bounceMax,
                                           float penalty, float fantasticShare);
};

}  // namespace Tarsel
