/*
 * Chooses what narrator, commentator and audience say from the hit until the ball rests. Entering
 * a state records the starting distance and lie, physics steps of the approach and putt states
 * watch the ball move, and the stop handler compares the result with those records. The common
 * stop handler names the score if the ball is holed, then tries hazards, and otherwise rates the
 * stroke through ChooseVerdict and PlayVerdict. The approach, tee and putt states handle their
 * special cases first and fall back to it. OnStartState must therefore run before the ball moves,
 * and each derived version calls its base first.
 */
#include "presentation/SoundSMHitState.h"

#include <sstream>

#include "account/ClubSelector.h"
#include "account/ClubsInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/SoundSM.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "shot/BallSetter.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/Club.h"

namespace Tarsel {

namespace {

using Shot = ScoreLogicGC::SHOT_TYPE;

// Stream output gives the short form for the log, so 120.0 prints as 120.
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Anything other than 0 from the generator becomes 1, so callers can rely on exactly two results.
int Coin() {
    return engine::World::Current().random().Range(0, 2) == 0 ? 0 : 1;
}

// Gives null outside classic rounds as well as without a manager, so callers must test the result
// before asking for a shot type.
ScoreLogicGC* CourseScore(GolfManager* gm) {
    return gm != nullptr && gm->IsClassic() ? gm->GetScoreLogic<ScoreLogicGC>() : nullptr;
}

// A missing ball or body reads as speed 0, which makes the "still moving" tests below (above 0.1)
// fail instead of dereferencing null.
float BallSpeed(BallState* ball) {
    engine::Rigidbody* body = ball != nullptr ? ball->RigidBody() : nullptr;
    return body != nullptr ? body->velocity().magnitude() : 0.0f;
}

}  // namespace

// Fills the pools shared by all hit states. The approach and putt states fetch their additional
// pools in OnStartState instead.
void SoundSMHitState::Initialize() {
    _doubleBogeyAvailable = Pool("_doubleBogeyNarrator");
    _bogeyAvailable = Pool("_bogeyNarrator");
    _parAvailable = Pool("_parNarrator");
    _birdieAvailable = Pool("_birdieNarrator");
    _eagleAvailable = Pool("_eagleNarrator");
    _albatrosAvailable = Pool("_albatrosNarrator");
    _condorAvailable = Pool("_condorNarrator");
    _greatGenericResultAvailable = Pool("_greatGenericResult");
    _outAvailable = Pool("_outComments");
    _lateralHazardAvailable = Pool("_lateralHazardComments");
    _pondAvailable = Pool("_pondComments");
    _bunkerAvailable = Pool("_bunkerComments");
    _fantasticAudienceAvailable = Pool("_fantasticAudience");
    _goodAudienceAvailable = Pool("_goodAudience");
    _holeAudienceAvailable = Pool("_holeAudience");
    _fantasticApproachAvailable = Pool("_fantasticApproach");
    _goodApproachAvailable = Pool("_goodApproach");
    _badApproachAvailable = Pool("_badApproach");
    _fantasticAvailable = Pool("_fantasticHitOnStopBall");
    _goodAvailable = Pool("_goodHitsOnStopBall");
    _badAvailable = Pool("_badHitsOnStopBall");
    _greenAvailable = Pool("_greenComments");
    _fairwayAvailable = Pool("_fairwayComments");
    SoundSMState::Initialize();
}

// Looks the name up in a table of member pointers, so a new tunable needs only a new row. False
// means the name is unknown here; derived states try their own names first and then pass the rest
// down to this method.
bool SoundSMHitState::SetValue(std::string_view field, float value) {
    struct Field {
        std::string_view name;
        float SoundSMHitState::*member;
    };
    static const Field fields[] = {
        {"_fantasticStopBall", &SoundSMHitState::_fantasticStopBall},
        {"_goodStopBall", &SoundSMHitState::_goodStopBall},
        {"_fantasticStopBallShort", &SoundSMHitState::_fantasticStopBallShort},
        {"_goodStopBallShort", &SoundSMHitState::_goodStopBallShort},
        {"_goodApproachDistance", &SoundSMHitState::_goodApproachDistance},
        {"_negativeHoleCommentProbability", &SoundSMHitState::_negativeHoleCommentProbability},
    };
    for (const Field& f : fields) {
        if (f.name == field) {
            this->*f.member = value;
            return true;
        }
    }
    return false;
}

// Records where the stroke began. By the time the ball stops, neither the old distance nor the old
// lie can be read from it any more. Without a manager the values of the previous stroke stay in
// place.
void SoundSMHitState::OnStartState() {
    SoundSMState::OnStartState();
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    _startDistanceToHole = gm->GetDistanceToHoleFromBall();
    _ballHitFromGreen = gm->ball && gm->ball->IsAtGreen();
}

void SoundSMHitState::AudienceReaction(ClipPool& pool) {
    PlayAudience(pool, true, true, false);
}

// The pool depends on the language: English and Japanese use the general praise pool, Spanish has
// its own condor clips, and the rest borrow the "fantastic" pool.
void SoundSMHitState::PlayAudioCondor() {
    switch (SoundSM::CurrentLanguage()) {
        case Languages::en:
        case Languages::jp:
            PlayNarrator(_greatGenericResultAvailable, true, true);
            break;
        case Languages::es:
            PlayNarrator(_condorAvailable, true, true);
            break;
        default:
            PlayNarrator(_fantasticAvailable, true, true);
            break;
    }
}

// Rates a stroke from its inputs alone and returns pool names, playing nothing. The tests run from
// special to general and the first match wins, so their order is part of the result. An empty
// audience name means the crowd stays silent.
SoundSMHitState::Verdict SoundSMHitState::ChooseVerdict(const VerdictInputs& in) const {
    const float gain = in.start - in.distance;
    // Two thirds of the club's mean carry: a club carrying 150 to 210 gives (150 + 210) / 3 = 120.
    // The gain is negative when the ball ends farther from the hole than it began.
    const float check = (in.carryMin + in.carryMax) / 3.0f;
    engine::Log::Info("Distance elapsed " + Number(gain));
    engine::Log::Info("Check distance " + Number(check));
    // Both bounds are exclusive, so a pitch from exactly 75 or 200 is not an approach, nor is one
    // that ends on the green.
    const bool approach = !in.green && in.pitch && in.start > 75.0f && in.start < 200.0f;
    const float f = in.shortHole ? _fantasticStopBallShort : _fantasticStopBall;
    const float g = in.shortHole ? _goodStopBallShort : _goodStopBall;
    // Comes first so that a weak stroke on the fairway cannot be saved by the club check below.
    // With a share of 0.8 and a start of 100, a gain of about 20 or less is bad.
    if (in.fairway && !in.green && gain <= in.start * (1.0f - _goodApproachDistance)) {
        return {"bad", ""};
    }
    // The share is the part of the distance that must be covered: at 0.9 from 200, the ball has to
    // end within about 20 of the hole.
    if (in.distance <= in.start * (1.0f - f)) {
        if (approach && in.coin == 0 && _fantasticApproachAvailable.GetSize() > 0) {
            return {"fantasticApproach", "fantastic"};
        }
        // A ball in deep rough lowers only the commentator's praise; the crowd still reacts as for
        // a fantastic stroke.
        return {in.deepRough ? "good" : "fantastic", "fantastic"};
    }
    // From 200 or more, a full-length stroke is good even if the hole is still far. With a check
    // of 120 and a start of 400, a gain of 130 passes although 270 remain.
    if (in.distance <= in.start * (1.0f - g) || (gain >= check && in.start >= 200.0f)) {
        // The coin mixes special remarks with the general one. An empty special pool is skipped,
        // so the stroke still gets a comment from the general branch.
        if (in.fairway && in.coin == 0 && _fairwayAvailable.GetSize() > 0) {
            return {"fairway", "good"};
        }
        if (in.green && in.coin == 0 && _greenAvailable.GetSize() > 0) {
            return {"green", "good"};
        }
        if (approach && in.coin == 0 && _goodApproachAvailable.GetSize() > 0) {
            return {"goodApproach", "good"};
        }
        return {"good", "good"};
    }
    // Reaching the green from outside it without meeting either share still earns the green
    // remark, but no crowd. A weak putt has hitFromGreen set and falls through to "bad".
    if (in.green && !in.hitFromGreen && _greenAvailable.GetSize() > 0) {
        return {"green", ""};
    }
    if (approach && in.coin == 0 && _badApproachAvailable.GetSize() > 0) {
        return {"badApproach", ""};
    }
    return {"bad", ""};
}

// Turns the names into pools. Each commentator name ChooseVerdict can return has a row here; a new
// name without a row would leave the commentator silent with no error.
void SoundSMHitState::PlayVerdict(const Verdict& verdict) {
    struct Entry {
        std::string_view name;
        ClipPool SoundSMHitState::*pool;
    };
    static const Entry commentator[] = {
        {"bad", &SoundSMHitState::_badAvailable},
        {"good", &SoundSMHitState::_goodAvailable},
        {"fantastic", &SoundSMHitState::_fantasticAvailable},
        {"fantasticApproach", &SoundSMHitState::_fantasticApproachAvailable},
        {"goodApproach", &SoundSMHitState::_goodApproachAvailable},
        {"badApproach", &SoundSMHitState::_badApproachAvailable},
        {"fairway", &SoundSMHitState::_fairwayAvailable},
        {"green", &SoundSMHitState::_greenAvailable},
    };
    for (const Entry& e : commentator) {
        if (e.name == verdict.commentator) {
            PlayCommentator(this->*e.pool, false, true);
        }
    }
    if (verdict.audience == "fantastic") {
        AudienceReaction(_fantasticAudienceAvailable);
    } else if (verdict.audience == "good") {
        AudienceReaction(_goodAudienceAvailable);
    }
}

void SoundSMHitState::OnStopBall() {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
    if (ball == nullptr) {
        return;
    }
    // The holed case is settled before the lie checks and returns at its end, so a holed ball gets
    // a score remark and no hazard or quality comment.
    if (ball->IsAtHole(false)) {
        ScoreLogicGC* score = CourseScore(gm);
        if (score == nullptr) {
            return;
        }
        // The crowd reacts to each listed score, while the narrator is silent at both extremes:
        // worse than a double bogey and better than a condor.
        switch (score->GetShotType(false)) {
            case Shot::WORSE_THAN_BOGEY:
                AudienceReaction(_holeAudienceAvailable);
                break;
            case Shot::DOUBLE_BOGEY:
            case Shot::BOGEY: {
                const float r = engine::World::Current().random().Value();
                // The setting is a percentage and the random value a fraction: at 30 the narrator
                // speaks when r is at most 0.3. The crowd reacts either way.
                if (r <= _negativeHoleCommentProbability / 100.0f) {
                    PlayNarrator(score->GetShotType(false) == Shot::BOGEY ? _bogeyAvailable
                                                                          : _doubleBogeyAvailable,
                                 true, true);
                }
                AudienceReaction(_holeAudienceAvailable);
                break;
            }
            case Shot::PAR:
                PlayNarrator(_parAvailable, true, true);
                AudienceReaction(_holeAudienceAvailable);
                break;
            case Shot::BIRDIE:
                PlayNarrator(_birdieAvailable, true, true);
                AudienceReaction(_fantasticAudienceAvailable);
                break;
            case Shot::EAGLE:
                PlayNarrator(_eagleAvailable, true, true);
                AudienceReaction(_fantasticAudienceAvailable);
                break;
            case Shot::ALBATROS:
                PlayNarrator(_albatrosAvailable, true, true);
                AudienceReaction(_fantasticAudienceAvailable);
                break;
            case Shot::CONDOR:
                PlayAudioCondor();
                AudienceReaction(_fantasticAudienceAvailable);
                break;
            case Shot::BETTER_THAN_CONDOR:
                AudienceReaction(_fantasticAudienceAvailable);
                break;
        }
        return;
    }
    // Only the first matching lie is announced, and a quality verdict is given only when none of
    // the four applies.
    if (ball->IsAtPond()) {
        PlayNarrator(_pondAvailable, true, true);
    } else if (ball->IsAtBunker()) {
        PlayCommentator(_bunkerAvailable, true, true);
    } else if (ball->IsOutOfScene()) {
        PlayNarrator(_outAvailable, true, true);
    } else if (ball->IsOutOfCourse()) {
        PlayNarrator(_lateralHazardAvailable, true, true);
    } else {
        VerdictInputs in;
        // With no club selected, the carry values keep the defaults of VerdictInputs.
        Club* club = gm->clubSelector ? gm->clubSelector->GetSelectedClub() : nullptr;
        if (club != nullptr) {
            std::tie(in.carryMin, in.carryMax) = ClubsInfo::GetMinMaxClubDistance(club->clubId);
        }
        in.start = _startDistanceToHole;
        in.distance = gm->GetDistanceToHoleFromBall();
        in.fairway = ball->IsAtGrass();
        in.green = ball->IsAtGreen();
        in.deepRough = ball->IsAtRough3();
        in.pitch = gm->clubType == ClubType::Pitch;
        in.hitFromGreen = _ballHitFromGreen;
        in.coin = Coin();
        ScoreLogicGC* score = gm->GetScoreLogic<ScoreLogicGC>();
        // Par three and below use the short-hole shares. Without score logic the hole counts as
        // long.
        in.shortHole = score != nullptr && score->currentHolePar() <= 3;
        PlayVerdict(ChooseVerdict(in));
    }
}

// ---- approaches ----

bool SoundSMStateOutGreenHit::SetValue(std::string_view field, float value) {
    if (field == "_minimumBallSpin") {
        _minimumBallSpin = value;
    } else if (field == "_distanceToHoleForAudience") {
        _distanceToHoleForAudience = value;
    } else {
        return SoundSMHitState::SetValue(field, value);
    }
    return true;
}

// The base runs first because the distances to the hole below start from the value it records.
void SoundSMStateOutGreenHit::OnStartState() {
    SoundSMHitState::OnStartState();
    _goodBackSpinAudienceAvailable = Pool("_goodBackSpinAudience");
    _nearHoleAudienceAvailable = Pool("_goodBackSpinAudience");
    _backSpinCommentsAvailable = Pool("_backSpinComments");
    _holeFromBunkerAvailable = Pool("_holeFromBunker");
    GolfManager* gm = GolfManager::instance();
    _ball = gm != nullptr ? gm->ball.get() : nullptr;
    _initialPosition = _ball != nullptr ? _ball->transform().position() : engine::Vector3{};
    _currentDistanceFromStart = 0.0f;
    // Starting from zero keeps the first physics step from counting as a return, since no distance
    // can be below it.
    _lastFrameDistanceFromStart = 0.0f;
    _ballSpin = _ball != nullptr ? _ball->GetComponent<BallSpin>() : nullptr;
    _initialBSpin = _ballSpin != nullptr ? _ballSpin->bSpin : 0.0f;
    _currentDistanceToHole = _startDistanceToHole;
    _lastFrameDistanceToHole = _startDistanceToHole;
    _comingBack = false;
    _doPhysicsStep = true;
    // One clip is drawn for the whole stroke, so the physics step has it ready when the ball turns
    // back.
    _randomGoodBackSpinClip = Draw(_goodBackSpinAudienceAvailable, true);
    // Taken at the start because the stop handler needs to know where the ball was played from,
    // not where it lies then.
    _shotFromBunker = _ball != nullptr && _ball->IsAtBunker();
}

void SoundSMStateOutGreenHit::OnPhysicsStep() {
    GolfManager* gm = GolfManager::instance();
    SoundSM* director = Director();
    if (!_doPhysicsStep || gm == nullptr || _ball == nullptr || director == nullptr) {
        return;
    }
    _currentDistanceToHole = gm->GetDistanceToHoleFromBall();
    _currentDistanceFromStart =
        engine::Vector3::Distance(_ball->transform().position(), _initialPosition);
    // The distance is a straight line from the starting point, so a drop from 120.0 to 119.7 means
    // the ball is rolling back. The flag latches: the clip can start once per stroke, and only if
    // the ball is on the green at that step.
    if (!_comingBack && _currentDistanceFromStart < _lastFrameDistanceFromStart) {
        _comingBack = true;
        if (_ball->IsAtGreen()) {
            director->PlayAudience(_randomGoodBackSpinClip, false, false);
        }
    }
    // The crowd joins in near the hole only while the ball moves, and only when it can crossfade
    // or both audience sources are silent, so a running clip is not cut off.
    if (_currentDistanceToHole <= _distanceToHoleForAudience && BallSpeed(_ball) > 0.1f &&
        (director->AudienceCrossfadeAvailable() ||
         (!director->AudienceSourcePlaying() && !director->ForcedAudienceSourcePlaying()))) {
        PlayAudience(_nearHoleAudienceAvailable, director->AudienceSourcePlaying(), true, true);
    }
    _lastFrameDistanceToHole = _currentDistanceToHole;
    // Updated last; moved above the comparison, it would make both distances equal and a return
    // would go unnoticed.
    _lastFrameDistanceFromStart = _currentDistanceFromStart;
}

// Tries the back-spin and bunker remarks, then the common handler. The base call is qualified
// because a plain OnStopBall() would lead back here and recurse without end.
void SoundSMStateOutGreenHit::OutGreenStop() {
    // Cleared before anything is played, so later physics steps cannot add crowd sounds over the
    // final remarks.
    _doPhysicsStep = false;
    if (_ball == nullptr) {
        SoundSMHitState::OnStopBall();
        return;
    }
    // There is no return here, so one of the branches below still runs after this remark.
    if (_ball->IsAtHole(false) && _shotFromBunker) {
        PlayNarrator(_holeFromBunkerAvailable, true, true);
    }
    // Back spin is praised only if the ball actually rolled back and the spin recorded at the
    // start reached the minimum; the spin left at rest does not count.
    if (_ball->IsAtGreen() && _comingBack && _initialBSpin >= _minimumBallSpin) {
        PlayNarrator(_backSpinCommentsAvailable, false, true);
    } else if (_ball->IsAtGreen() && _shotFromBunker) {
        PlayNarrator(_fantasticAvailable, false, true);
    } else {
        SoundSMHitState::OnStopBall();
    }
}

void SoundSMStateOutGreenHit::OnStopBall() {
    OutGreenStop();
}

// ---- tee shots ----

bool SoundSMStateFarOutGreenHit::SetValue(std::string_view field, float value) {
    if (field == "_fromTeeSuperShotDistance") {
        _fromTeeSuperShotDistance = value;
    } else if (field == "_fromTeeSuperBadShot") {
        _fromTeeSuperBadShot = value;
    } else {
        return SoundSMStateOutGreenHit::SetValue(field, value);
    }
    return true;
}

// These are single clips rather than pools. Unknown names end here with false and are not passed
// to a base.
bool SoundSMStateFarOutGreenHit::SetClip(std::string_view field, const std::string& clip) {
    if (field == "_superShotGreen") {
        _superShotGreen = clip;
    } else if (field == "_superShot") {
        _superShot = clip;
    } else if (field == "_superBadShot") {
        _superBadShot = clip;
    } else {
        return false;
    }
    return true;
}

void SoundSMStateFarOutGreenHit::OnStartState() {
    SoundSMStateOutGreenHit::OnStartState();
    GolfManager* gm = GolfManager::instance();
    // The tee is checked at the start, since the ball has left it by the time the stop handler
    // needs the answer.
    _shotFromTee = gm != nullptr && gm->ballSetter && gm->ballSetter->CheckTee();
    _shotFromBunker = _ball != nullptr && _ball->IsAtBunker();
}

// Gives the first stroke from the tee its own remarks and sends what does not qualify to
// OutGreenStop, which also ends the physics reactions.
void SoundSMStateFarOutGreenHit::OnStopBall() {
    GolfManager* gm = GolfManager::instance();
    SoundSM* director = Director();
    ScoreLogicGC* score = gm != nullptr ? gm->GetScoreLogic<ScoreLogicGC>() : nullptr;
    const bool firstStroke = score != nullptr && score->currentHoleStroke() == 1;
    if (_ball == nullptr || director == nullptr) {
        OutGreenStop();
        return;
    }
    // Lost balls and bunker lies are kept out of this branch so that the common handler can
    // announce them.
    if (_shotFromTee && firstStroke && !_ball->IsOut() && !_ball->IsAtBunker()) {
        const float start = _startDistanceToHole;
        // From closer than the super-shot distance that gain is out of reach, so a short hole is
        // rated the ordinary way.
        if (start < _fromTeeSuperShotDistance) {
            OutGreenStop();
            return;
        }
        // Needed here because the remarks below do not pass through OutGreenStop, which would
        // otherwise clear the flag.
        _doPhysicsStep = false;
        if (_ball->IsAtGreen()) {
            if (_ball->IsAtHole(false)) {
                ScoreLogicGC* course = CourseScore(gm);
                // A condor shares its remark with the hole-in-one clip: the coin picks one of the
                // two, and other scores get the clip.
                if (course != nullptr && course->GetShotType(false) == Shot::CONDOR &&
                    Coin() == 0) {
                    PlayAudioCondor();
                } else {
                    director->PlayNarrator(_superShotGreen, true);
                }
            } else {
                director->PlayNarrator(_superShot, true);
            }
            AudienceReaction(_fantasticAudienceAvailable);
            return;
        }
        // With limits of 280 and 100 and a start of 400, stopping at 110 gains 290 and is super,
        // stopping at 320 gains 80 and is super bad, and a gain between the limits goes to the
        // ordinary rating.
        const float gain = start - gm->GetDistanceToHoleFromBall();
        if (gain >= _fromTeeSuperShotDistance) {
            director->PlayNarrator(_superShot, true);
        } else if (gain <= _fromTeeSuperBadShot) {
            director->PlayNarrator(_superBadShot, true);
        } else {
            OutGreenStop();
        }
        return;
    }
    // Tested before OutGreenStop so that the bunker remark wins over the back-spin remark, which
    // that method would try first.
    if (_ball->IsAtGreen() && _shotFromBunker) {
        _doPhysicsStep = false;
        PlayNarrator(_fantasticAvailable, false, true);
        return;
    }
    OutGreenStop();
}

// ---- putts ----

bool SoundSMStateGreenHit::SetValue(std::string_view field, float value) {
    if (field == "_distanceToHoleForAudience") {
        _distanceToHoleForAudience = value;
    } else if (field == "_minimumAcceptableDistanceFromHole") {
        _minimumAcceptableDistanceFromHole = value;
    } else if (field == "_thresholdGoingAway") {
        _thresholdGoingAway = value;
    } else {
        return SoundSMHitState::SetValue(field, value);
    }
    return true;
}

// The range is compared with the angle of the putt's path in OnStopBall. Other names are refused
// here.
bool SoundSMStateGreenHit::SetRange(std::string_view field, float low, float high) {
    if (field == "_minimumAngleForTie") {
        _minimumAngleForTie = DistanceRange{low, high};
        return true;
    }
    return false;
}

void SoundSMStateGreenHit::OnStartState() {
    SoundSMHitState::OnStartState();
    _tieCommentsAvailable = Pool("_tieComments");
    _goingAwayAudienceAvailable = Pool("_goingAwayAudience");
    _goingAwayCommentsAvailable = Pool("_goingAwayComments");
    _audienceNearHoleAvailable = Pool("_audienceNearHole");
    _doPhysicsStep = true;
    _playedGoingAwaySound = false;
    GolfManager* gm = GolfManager::instance();
    _ballState = gm != nullptr ? gm->ball.get() : nullptr;
    _currentDistanceToHole = _startDistanceToHole;
    _lastFrameDistanceToHole = _startDistanceToHole;
    _startPosition = _ballState != nullptr ? _ballState->transform().position() : engine::Vector3{};
    // Opens the latch for this stroke: the next step that sees the ball moving away near the hole
    // records its position.
    _assignGoingAwayPosition = true;
    // Both clips are fixed for the stroke, so the stop handler can use the same audience clip if
    // it was not played during the roll.
    _goingAwayCommentatorClip = Draw(_goingAwayCommentsAvailable, true);
    _goingAwayAudienceClip = Draw(_goingAwayAudienceAvailable, true);
    Draw(_audienceNearHoleAvailable, true);
}

void SoundSMStateGreenHit::OnPhysicsStep() {
    GolfManager* gm = GolfManager::instance();
    SoundSM* director = Director();
    if (!_doPhysicsStep || gm == nullptr || _ballState == nullptr || director == nullptr) {
        return;
    }
    _currentDistanceToHole = gm->GetDistanceToHoleFromBall();
    if (_currentDistanceToHole <= _distanceToHoleForAudience) {
        // The first growing distance within audience range marks the turning point, and the clips
        // wait for the threshold. With a threshold of 0.5, a ball going from 0.2 to 0.3 sets the
        // position, and reaching 0.5 plays the remark.
        if (_currentDistanceToHole > _lastFrameDistanceToHole) {
            if (_assignGoingAwayPosition) {
                _goingAwayPosition = _ballState->transform().position();
                _assignGoingAwayPosition = false;
            }
            if (!_playedGoingAwaySound && _currentDistanceToHole >= _thresholdGoingAway) {
                // Looping sounds are stopped before the disappointed clips start. The flag then
                // limits this reaction to once per putt.
                director->StopLoopRoutines();
                director->PlayNarrator(_goingAwayCommentatorClip, true);
                director->PlayAudience(_goingAwayAudienceClip, true, false);
                _playedGoingAwaySound = true;
            }
        } else if (BallSpeed(_ballState) > 0.1f && (director->AudienceCrossfadeAvailable() ||
                                                    (!director->AudienceSourcePlaying() &&
                                                     !director->ForcedAudienceSourcePlaying()))) {
            PlayAudience(_audienceNearHoleAvailable, director->AudienceSourcePlaying(), true, true);
        }
    }
    // Stored after the comparison, so the next step measures against this one.
    _lastFrameDistanceToHole = _currentDistanceToHole;
}

void SoundSMStateGreenHit::OnStopBall() {
    _doPhysicsStep = false;
    SoundSM* director = Director();
    GolfManager* gm = GolfManager::instance();
    if (director == nullptr || gm == nullptr || _ballState == nullptr) {
        SoundSMHitState::OnStopBall();
        return;
    }
    const engine::Vector3 end = _ballState->transform().position();
    // Compares the direction before and after the turning point: 0 is straight on, and a path from
    // (0,0,0) by (0,0,10) to (3,0,10) gives a right angle. The result is used only once the
    // going-away sound has played, which guarantees that the position belongs to this putt.
    const float angle =
        engine::Vector3::Angle(_startPosition - _goingAwayPosition, _goingAwayPosition - end);
    director->StopLoopRoutines();
    // A holed putt skips the miss remarks and gets its score named by the common handler.
    if (_ballState->IsAtHole(false)) {
        SoundSMHitState::OnStopBall();
        return;
    }
    // A ball that turned at the hole by an angle in the range gets the tie remark, even if the
    // putt was short enough to count as a bad miss below.
    if (_playedGoingAwaySound && _minimumAngleForTie.Contains(angle)) {
        PlayCommentator(_tieCommentsAvailable, false, true);
    } else if (_startDistanceToHole <= _minimumAcceptableDistanceFromHole) {
        PlayCommentator(_badAvailable, false, true);
        // The crowd reacts to a short miss ending within 2 of the hole, unless it already did so
        // during the roll.
        if (!_playedGoingAwaySound && gm->GetDistanceToHoleFromBall() <= 2.0f) {
            director->PlayAudience(_goingAwayAudienceClip, true, false);
        }
    } else {
        // Longer putts that missed are rated by distance like other strokes.
        SoundSMHitState::OnStopBall();
    }
}

}  // namespace Tarsel
