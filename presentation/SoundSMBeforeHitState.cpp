/*
 * Decides what is said before a stroke and which state follows it. Entering the state measures the
 * distance to the hole, and OnStartState then picks at most one remark, spoken at once or by a
 * routine that waits and checks again whether it still fits. Flags limit the remarks to one of
 * each sort per hole until OnNextHole clears them. When the club hits, the state for shots from
 * off the green first judges the shot for the commentator, and then the predicted landing point
 * selects the next state. Thresholds, ranges and linked states are filled in by field name through
 * the Set methods.
 */
#include "presentation/SoundSMBeforeHitState.h"

#include <cmath>
#include <stdexcept>

#include "account/ClubSelector.h"
#include "account/ClubsInfo.h"
#include "course/ColliderHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/SoundSM.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "shot/BallSetter.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

using Shot = ScoreLogicGC::SHOT_TYPE;

int StrokesOnHole(ScoreLogicGC& score) {
    return score.currentHoleStroke();
}

bool OnTee() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->ballSetter && gm->ballSetter->CheckTee();
}

Club* SelectedClub() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->clubSelector ? gm->clubSelector->GetSelectedClub() : nullptr;
}

bool Putter(ClubType type) {
    return type == ClubType::Putt || type == ClubType::ClassicPutt;
}

}  // namespace

// The strings are the names of clip lists, so they have to match the loaded data exactly, whatever
// the members are called.
void SoundSMBeforeHitState::Initialize() {
    _placeBallAvailable = Pool("_placeBallComments");
    _teeAvailable = Pool("_teePlaceBallComments");
    _parAvailable = Pool("_parComments");
    _birdieAvailable = Pool("_birdieComments");
    _eagleAvailable = Pool("_eagleComments");
    _albatrosAvailable = Pool("_albatrosComments");
    _condorAvailable = Pool("_condorComments");
    _bogeyAvailable = Pool("_bogeyComments");
    _parLastHoleAvailable = Pool("_parLastHoleComments");
    _birdieLastHoleAvailable = Pool("_birdieLastHoleComments");
    _eagleLastHoleAvailable = Pool("_eagleLastHoleComments");
    _albatrosLastHoleAvailable = Pool("_albatrosLastHoleComments");
    _condorLastHoleAvailable = Pool("_condorLastHoleComments");
    _bogeyLastHoleAvailable = Pool("_bogeyLastHoleComments");
    _doubleBogeyLastHoleAvailable = Pool("_doubleBogeyLastHoleComments");
    _aboveParAvailable = Pool("_aboveParComments");
    _belowParAvailable = Pool("_belowParComments");
    _parBeforeHitAvailable = Pool("_parBeforeHitComments");
    _waterAheadAvailable = Pool("_waterAheadComments");
    _parThreeHoleAvailable = Pool("_parThreeHoleComments");
    _nearGreenAvailable = Pool("_nearGreenComments");
    _bunkerNearHoleAvailable = Pool("_bunkerNearHoleComments");
    _dogLegAvailable = Pool("_dogLegComments");
    // Compared letter for letter with scene names in CheckDogLeg, so renaming a hole's scene means
    // changing it here too.
    _doglegHoles = {"ForestClassic1",  "ForestClassic5",  "ForestClassic7",  "ForestClassic9",
                    "ForestClassic11", "ForestClassic13", "ForestClassic14", "ForestClassic16",
                    "ForestClassic18", "QuenbyClassic1",  "QuenbyClassic3",  "QuenbyClassic8",
                    "QuenbyClassic11", "QuenbyClassic13", "QuenbyClassic14", "QuenbyClassic17"};
    SoundSMState::Initialize();
}

bool SoundSMBeforeHitState::NarratorPlaying() const {
    SoundSM* director = Director();
    return director != nullptr && director->NarratorSourcePlaying();
}

// Drops a delayed remark before it speaks. The handle is cleared even without a director, because
// OnStartState takes a valid handle as a remark still waiting.
void SoundSMBeforeHitState::StopPendingRemark() {
    if (SoundSM* director = Director(); director != nullptr && _startStatePlaySoundCR.valid()) {
        director->StopRoutine(_startStatePlaySoundCR);
    }
    _startStatePlaySoundCR = {};
}

// A remark meant for the time before the stroke must not be spoken once another state has taken
// over.
void SoundSMBeforeHitState::OnExitState() {
    StopPendingRemark();
}

void SoundSMBeforeHitState::OnNextHole() {
    _ballPlacedCommentPlayed = false;
    _hasPlayedRandomCommentAtStart = false;
    _hasPlayedPreviousHoleCommentAtStart = false;
    _hasPlayedLongSecondShotComment = false;
    _hasPlayedForResultComment = false;
    // Holds a point in time rather than a span: OnStartState subtracts it from the clock. Zero
    // therefore measures the pause from the start of the clock.
    _elapsedTimeSinceLastAudio = 0.0f;
}

// Tries the remarks in a fixed order and stops at the first that applies. On the tee that is the
// result of the previous hole, then one topic picked at random; elsewhere it is the long second
// shot, then the remark on the result within reach. Distance and ball are stored before any early
// return because OnClubHit and the routines read them later.
void SoundSMBeforeHitState::OnStartState() {
    SoundSMState::OnStartState();
    GolfManager* gm = GolfManager::instance();
    SoundSM* director = Director();
    if (gm == nullptr || director == nullptr) {
        return;
    }
    _ballState = gm->ball.get();
    _startDistanceToHole = gm->GetDistanceToHole();
    _scoreLogic = gm->IsClassic() ? gm->GetScoreLogic<ScoreLogicGC>() : nullptr;
    // A game that isn't classic leaves the score null, and the state then stays silent on entry.
    if (_scoreLogic == nullptr) {
        return;
    }
    const float now = engine::Time::time();
    // Keeps remarks apart. With a last remark at second 100 and a wait of 10, entering at 105 says
    // nothing and entering at 110 may speak. The time is set by the second-shot and result remarks
    // below.
    if (now - _elapsedTimeSinceLastAudio < _timeToWaitToBeAbleToPlayAnotherSound) {
        return;
    }
    _holePar = _scoreLogic->currentHolePar();
    const bool onTee = OnTee();
    const int strokes = StrokesOnHole(*_scoreLogic);
    if (onTee) {
        // Tee remarks introduce the hole, so they no longer fit once a stroke has been counted.
        if (strokes > 0) {
            return;
        }
        // Takes precedence over the random topics. They get their chance when the state is entered
        // again, after this remark has set its flag.
        if (!_startStatePlaySoundCR.valid() && _scoreLogic->AlreadyPlayedOneHole() &&
            !_hasPlayedPreviousHoleCommentAtStart) {
            _startStatePlaySoundCR =
                director->StartRoutine(PreviousHoleRemark(_timeToWaitOnStartSound));
            return;
        }
        if (_hasPlayedRandomCommentAtStart) {
            return;
        }
        // Holds one clip for each topic that fits, so a topic with many clips weighs no more than
        // one with few. A pool that yields an empty name adds nothing.
        std::vector<std::string> candidates;
        auto add = [&](ClipPool& pool) {
            std::string clip = pool.GetRandom(engine::World::Current().random());
            if (!clip.empty()) {
                candidates.push_back(std::move(clip));
            }
        };
        if (CheckWaterAhead()) {
            add(_waterAheadAvailable);
        }
        if (CheckDogLeg()) {
            add(_dogLegAvailable);
        }
        if (CheckGreenBunkers()) {
            add(_bunkerNearHoleAvailable);
        }
        const bool playerAtGreen = gm->playerSetter && gm->playerSetter->IsAtGreen();
        if (!playerAtGreen && _ballState != nullptr &&
            gm->GetDistanceToHoleFromBall() <= _nearGreenValue) {
            add(_nearGreenAvailable);
        }
        if (_holePar == 3) {
            add(_parThreeHoleAvailable);
        }
        // On the first hole there is no result so far to speak of.
        if (_scoreLogic->currentHole > 0) {
            const int par = PlayerParSituation();
            engine::Log::Info("ARG Par so far: " + std::to_string(par));
            // The figure is par minus strokes, so a negative one means the player is above par.
            add(par < 0    ? _aboveParAvailable
                : par == 0 ? _parBeforeHitAvailable
                           : _belowParAvailable);
        }
        if (candidates.empty()) {
            return;
        }
        const int pick =
            engine::World::Current().random().Range(0, static_cast<int>(candidates.size()));
        // The handle isn't kept, so StopPendingRemark doesn't reach this routine; it relies on its
        // own checks after the wait. The clamp keeps the subscript valid whatever number the draw
        // gives.
        director->StartRoutine(RandomTeeRemark(
            _timeToWaitOnStartSound, candidates[static_cast<std::size_t>(std::clamp(
                                         pick, 0, static_cast<int>(candidates.size()) - 1))]));
        return;
    }
    if (strokes == 0) {
        return;
    }
    // Exactly one stroke taken and still far from the hole. This line is spoken directly, without
    // a wait, so a busy narrator is ruled out here and the flag stays unset for another try.
    if (strokes == 1 && _startDistanceToHole > _distanceLongSecondShot &&
        !_hasPlayedLongSecondShotComment && !NarratorPlaying()) {
        _elapsedTimeSinceLastAudio = now;
        _hasPlayedLongSecondShotComment = true;
        director->PlayNarrator(_longSecondShot, false);
        return;
    }
    // Needs at least three strokes and a ball close to the hole. Written as a negated comparison,
    // the distance test also turns away a value that isn't a number.
    if (_startStatePlaySoundCR.valid() || strokes < 3 || _hasPlayedForResultComment ||
        !(_startDistanceToHole < _minDistanceForStartStateSound)) {
        return;
    }
    // Set when the routine starts, not when it speaks, so a remark cancelled during its wait isn't
    // tried again on this hole.
    _hasPlayedForResultComment = true;
    _elapsedTimeSinceLastAudio = now;
    _startStatePlaySoundCR = director->StartRoutine(ForParRemark(_timeToWaitOnStartSound));
}

// Checks again after the wait, since the player may have hit or the narrator may have begun in the
// meantime. In that case the flag stays unset and a later entry can retry. A result without a line
// of its own still sets it, which lets the random topics follow.
engine::Routine SoundSMBeforeHitState::PreviousHoleRemark(float delay) {
    co_await engine::Seconds{delay};
    if (_scoreLogic != nullptr && StrokesOnHole(*_scoreLogic) == 0 && !NarratorPlaying()) {
        switch (_scoreLogic->GetPreviousHoleShotType()) {
            case Shot::PAR:
                PlayNarrator(_parLastHoleAvailable, false, false);
                break;
            case Shot::BIRDIE:
                PlayNarrator(_birdieLastHoleAvailable, false, false);
                break;
            case Shot::EAGLE:
                PlayNarrator(_eagleLastHoleAvailable, false, false);
                break;
            case Shot::ALBATROS:
                PlayNarrator(_albatrosLastHoleAvailable, false, false);
                break;
            case Shot::BOGEY:
                PlayNarrator(_bogeyLastHoleAvailable, false, false);
                break;
            case Shot::DOUBLE_BOGEY:
                PlayNarrator(_doubleBogeyLastHoleAvailable, false, false);
                break;
            case Shot::CONDOR:
                // The condor line is used in Spanish alone; in other languages this result passes
                // in silence.
                if (SoundSM::CurrentLanguage() == Languages::es) {
                    PlayNarrator(_condorLastHoleAvailable, true, true);
                }
                break;
            default:
                break;
        }
        _hasPlayedPreviousHoleCommentAtStart = true;
    }
    // Frees the handle on both paths, otherwise OnStartState would hold back every later delayed
    // remark.
    _startStatePlaySoundCR = {};
}

// The clip is taken by value because the caller's list is gone by the time the wait ends; a
// reference would dangle. The flag is tested again since two of these routines can be waiting
// together, and the first to speak silences the second.
engine::Routine SoundSMBeforeHitState::RandomTeeRemark(float delay, std::string clip) {
    co_await engine::Seconds{delay};
    if (!_hasPlayedRandomCommentAtStart && !NarratorPlaying()) {
        if (SoundSM* director = Director()) {
            director->PlayNarrator(clip, false);
        }
        _hasPlayedRandomCommentAtStart = true;
    }
}

engine::Routine SoundSMBeforeHitState::ForParRemark(float delay) {
    co_await engine::Seconds{delay};
    // The ball may have been hit during the wait, and a remark about the coming stroke would then
    // be too late.
    if (_ballState != nullptr && !_ballState->IsHit() && _scoreLogic != nullptr) {
        switch (_scoreLogic->GetShotType(true)) {
            case Shot::PAR:
                PlayNarrator(_parAvailable, false, false);
                break;
            case Shot::BIRDIE:
                PlayNarrator(_birdieAvailable, false, false);
                break;
            case Shot::EAGLE:
                PlayNarrator(_eagleAvailable, false, false);
                break;
            case Shot::ALBATROS:
                PlayNarrator(_albatrosAvailable, false, false);
                break;
            case Shot::CONDOR:
                PlayNarrator(_condorAvailable, false, false);
                break;
            case Shot::BOGEY:
                PlayNarrator(_bogeyAvailable, false, false);
                break;
            default:
                break;
        }
    }
    _startStatePlaySoundCR = {};
}

// Speaks once per hole, however often the ball is placed. A waiting remark is cancelled first so
// that the two don't compete for the narrator.
void SoundSMBeforeHitState::OnPlaceBall() {
    if (_ballPlacedCommentPlayed) {
        return;
    }
    StopPendingRemark();
    GolfManager* gm = GolfManager::instance();
    auto* score = gm != nullptr ? gm->GetScoreLogic<ScoreLogicGC>() : nullptr;
    // Without a score the stroke counts as the first one, which leads to the tee lines.
    const bool firstStroke = score == nullptr || StrokesOnHole(*score) == 0;
    PlayNarrator(OnTee() || firstStroke ? _teeAvailable : _placeBallAvailable, false, false);
    _ballPlacedCommentPlayed = true;
}

void SoundSMBeforeHitState::OnClubSelected() {
    Club* club = SelectedClub();
    auto it = clipLists.find("_pickClubComments");
    if (club == nullptr || it == clipLists.end()) {
        return;
    }
    // The club's number is the position in the list, so the clips have to be in the order of the
    // club ids. With 14 entries, ids 0 to 13 have a line and id 14 says nothing.
    const int id = static_cast<int>(club->clubId);
    if (id >= 0 && id < static_cast<int>(it->second.size())) {
        if (SoundSM* director = Director()) {
            director->PlayNarrator(it->second[static_cast<std::size_t>(id)], false);
        }
    }
}

void SoundSMBeforeHitState::OnClubHit() {
    ChangeToStateFitForDistance();
}

// Works from the point where the ball is expected to fall, not from where it lies now. Off the
// green the ranges are tried from far to close, so where two overlap the farther one wins. A link
// left unset still counts as a match, and ChangeState then throws on the null state.
void SoundSMBeforeHitState::ChangeToStateFitForDistance() {
    GolfManager* gm = GolfManager::instance();
    SoundSM* director = Director();
    if (gm == nullptr || director == nullptr || !gm->ball) {
        return;
    }
    const float dist = gm->GetDistanceToHole(gm->ball->positionToFall);
    SoundSMState* current = director->GetCurrentState();
    SoundSMState* target = nullptr;
    bool matched = true;
    if (gm->ball->GetLandInGreen()) {
        if (_farGreenDistance.Contains(dist) && current != _farFromHoleGreenHit) {
            target = _farFromHoleGreenHit;
        } else if (_nearGreenDistance.Contains(dist) && current != _nearHoleGreenHit) {
            target = _nearHoleGreenHit;
        } else {
            matched = false;
        }
    } else if (_farHitOutGreenDistances.Contains(dist)) {
        target = _farOutGreenHit;
    } else if (_mediumHitOutGreenDistances.Contains(dist)) {
        target = _mediumOutGreenHit;
    } else if (_nearHitOutGreenDistances.Contains(dist)) {
        target = _nearOutGreenHit;
    } else if (_closeHitOutGreenDistances.Contains(dist)) {
        target = _closeOutGreenHit;
    } else {
        matched = false;
    }
    // The ranges given through SetRange must leave no gap, because a distance outside them ends in
    // this exception.
    if (!matched) {
        throw std::runtime_error("Distance doesn't fit any criteria");
    }
    director->ChangeState(target);
}

// Sweeps a sphere along the straight line from ball to hole and reports water it touches. The
// sweep ends at the hole, so water behind it doesn't count.
bool SoundSMBeforeHitState::CheckWaterAhead() const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball || !gm->hole) {
        return false;
    }
    const engine::Vector3 from = gm->ball->transform().position();
    const engine::Vector3 to = gm->hole->transform().position();
    const float distance = engine::Vector3::Distance(from, to);
    // With ball and hole at the same point there is no direction to sweep in.
    if (distance <= 0.0f) {
        return false;
    }
    engine::RaycastHit hit;
    return engine::Physics::SphereCast(from, _checkWaterSphereRadius, (to - from).normalized(), hit,
                                       distance, engine::LayerMask::GetMask("Water"));
}

bool SoundSMBeforeHitState::CheckDogLeg() const {
    for (engine::Scene* scene : engine::World::Current().scenes().loadedScenes()) {
        for (const std::string& name : _doglegHoles) {
            if (scene != nullptr && scene->name() == name) {
                return true;
            }
        }
    }
    return false;
}

// A minimum of zero or less switches the check off. It counts colliders, so a bunker built from
// two of them counts twice, and with a minimum of 2 that one bunker is enough.
bool SoundSMBeforeHitState::CheckGreenBunkers() const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->hole || _minimumBunkersAroundHole <= 0) {
        return false;
    }
    int found = 0;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(gm->hole->transform().position(), _checkGreenNearHoleRadius,
                                        engine::LayerMask::GetMask("grass"))) {
        if (collider != nullptr && collider->gameObject().CompareTag("bunker") &&
            ++found >= _minimumBunkersAroundHole) {
            return true;
        }
    }
    return false;
}

// Holes not yet played are added at par, so they cancel out and only finished holes matter. On a
// par-72 course with two par-4 holes played in 5 and 4, the sum is 9 + 64 = 73, and 72 - 73 gives
// -1: one stroke above par.
int SoundSMBeforeHitState::PlayerParSituation() const {
    if (_scoreLogic == nullptr) {
        return 0;
    }
    int played = 0;
    for (int hole = 0; hole < _scoreLogic->currentHole; ++hole) {
        played += _scoreLogic->GetHoleGross(hole);
    }
    for (int hole = _scoreLogic->currentHole; hole < _scoreLogic->numHoles; ++hole) {
        played += _scoreLogic->GetHolePar(hole);
    }
    return _scoreLogic->GetCoursePar() - played;
}

// Looks the name up in a table of member pointers, so a new float setting needs just one more row.
// False tells the caller that no field has this name.
bool SoundSMBeforeHitState::SetValue(std::string_view field, float value) {
    struct Field {
        std::string_view name;
        float SoundSMBeforeHitState::*member;
    };
    static const Field fields[] = {
        {"_distanceLongSecondShot", &SoundSMBeforeHitState::_distanceLongSecondShot},
        {"_minDistanceForStartStateSound", &SoundSMBeforeHitState::_minDistanceForStartStateSound},
        {"_checkWaterSphereRadius", &SoundSMBeforeHitState::_checkWaterSphereRadius},
        {"_checkGreenNearHoleRadius", &SoundSMBeforeHitState::_checkGreenNearHoleRadius},
        {"_nearGreenValue", &SoundSMBeforeHitState::_nearGreenValue},
        {"_timeToWaitOnStartSound", &SoundSMBeforeHitState::_timeToWaitOnStartSound},
        {"_timeToWaitToBeAbleToPlayAnotherSound",
         &SoundSMBeforeHitState::_timeToWaitToBeAbleToPlayAnotherSound},
    };
    for (const Field& f : fields) {
        if (f.name == field) {
            this->*f.member = value;
            return true;
        }
    }
    if (field == "_minimumBunkersAroundHole") {
        // Handled apart because the table holds float members. The cast drops the fraction, so 2.9
        // becomes 2.
        _minimumBunkersAroundHole = static_cast<int>(value);
        return true;
    }
    return false;
}

bool SoundSMBeforeHitState::SetRange(std::string_view field, float low, float high) {
    struct Field {
        std::string_view name;
        DistanceRange SoundSMBeforeHitState::*member;
    };
    static const Field fields[] = {
        {"_farGreenDistance", &SoundSMBeforeHitState::_farGreenDistance},
        {"_nearGreenDistance", &SoundSMBeforeHitState::_nearGreenDistance},
        {"_farHitOutGreenDistances", &SoundSMBeforeHitState::_farHitOutGreenDistances},
        {"_mediumHitOutGreenDistances", &SoundSMBeforeHitState::_mediumHitOutGreenDistances},
        {"_nearHitOutGreenDistances", &SoundSMBeforeHitState::_nearHitOutGreenDistances},
        {"_closeHitOutGreenDistances", &SoundSMBeforeHitState::_closeHitOutGreenDistances},
    };
    for (const Field& f : fields) {
        if (f.name == field) {
            this->*f.member = DistanceRange{low, high};
            return true;
        }
    }
    return false;
}

// Stores a plain pointer without taking ownership, so the linked state has to live as long as this
// one. SoundSM holds the loaded states for that purpose.
bool SoundSMBeforeHitState::SetLink(std::string_view field, SoundSMState* state) {
    struct Field {
        std::string_view name;
        SoundSMState* SoundSMBeforeHitState::*member;
    };
    static const Field fields[] = {
        {"_farFromHoleGreenHit", &SoundSMBeforeHitState::_farFromHoleGreenHit},
        {"_nearHoleGreenHit", &SoundSMBeforeHitState::_nearHoleGreenHit},
        {"_farOutGreenHit", &SoundSMBeforeHitState::_farOutGreenHit},
        {"_mediumOutGreenHit", &SoundSMBeforeHitState::_mediumOutGreenHit},
        {"_nearOutGreenHit", &SoundSMBeforeHitState::_nearOutGreenHit},
        {"_closeOutGreenHit", &SoundSMBeforeHitState::_closeOutGreenHit},
    };
    for (const Field& f : fields) {
        if (f.name == field) {
            this->*f.member = state;
            return true;
        }
    }
    return false;
}

bool SoundSMBeforeHitState::SetClip(std::string_view field, const std::string& clip) {
    if (field == "_longSecondShot") {
        _longSecondShot = clip;
        return true;
    }
    return false;
}

void SoundSMStateBeforeHitOutGreen::Initialize() {
    _fantasticAvailable = Pool("_fantasticHits");
    _goodAvailable = Pool("_goodHits");
    _badAvailable = Pool("_badHits");
    _rightAvailable = Pool("_rightHits");
    _leftAvailable = Pool("_leftHits");
    _hookAvailable = Pool("_hookHits");
    _sliceAvailable = Pool("_sliceHits");
    SoundSMBeforeHitState::Initialize();
}

// Tries its own names first and leaves the rest to the base class, so one call reaches the
// settings of both.
bool SoundSMStateBeforeHitOutGreen::SetValue(std::string_view field, float value) {
    if (field == "_fairwayLimit") {
        _fairwayLimit = value;
    } else if (field == "_forceLimit") {
        _forceLimit = value;
    } else if (field == "_percentageFantasticHitOnClubHit") {
        _percentageFantasticHitOnClubHit = value;
    } else if (field == "_ballZonePenalty") {
        _ballZonePenalty = value;
    } else {
        return SoundSMBeforeHitState::SetValue(field, value);
    }
    return true;
}

// The result has three kinds: a direction to comment on, "none" for a sideways shot that gets no
// line, and an empty text for a shot not judged sideways. The caller rates the quality in the last
// case alone, so "none" and empty must stay distinct.
std::string_view SoundSMStateBeforeHitOutGreen::SidewaysComment(float fo, float po, float side,
                                                                float speed, float angle,
                                                                bool putter, float fairwayLimit,
                                                                float forceLimit) {
    const bool sideways =
        (std::abs(fo) > fairwayLimit && po < 5.0f && fo > 0.0f && speed > forceLimit) ||
        (fo < 0.0f && po > -5.0f);
    // The turn must exceed 10 degrees, and putters are left out. At 15 degrees a side value of
    // -0.8 gives "slice", 0.8 gives "right" and 0.2 gives "none".
    if (sideways && angle > 10.0f && !putter) {
        return side < -0.5f ? "slice" : side > 0.5f ? "right" : "none";
    }
    if (sideways && angle < -10.0f && !putter) {
        return side > 0.5f ? "hook" : side < -0.5f ? "left" : "none";
    }
    return "";
}

std::string_view SoundSMStateBeforeHitOutGreen::QualityComment(float start, float d, float cmin,
                                                               float cmax, float bmin, float bmax,
                                                               float p, float share) {
    // With the hole nearer than the club's scaled minimum, a short shot says nothing about
    // quality.
    if (!(start > cmax * p || start >= cmin * p)) {
        return "";
    }
    const float low = bmin * p;
    const float high = bmax * p;
    if (d >= low && d <= high) {
        return d >= low + (high - low) * share ? "fantastic" : "good";
    }
    return d < low ? "bad" : "";
}

void SoundSMStateBeforeHitOutGreen::OnClubHit() {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
    if (ball != nullptr) {
        const float fo = ColliderHelper::GetFairwayOffset();
        const float po = ColliderHelper::GetPlayerFairwayOffset();
        // Stays 0 when the ball has no matching spin component, which rules out all four direction
        // lines.
        float side = 0.0f;
        if (ball->GetPhysicsVersion() == 0) {
            if (auto* spin = ball->GetComponent<BallSpin>()) {
                side = spin->error;
            }
        } else if (auto* spin = ball->GetComponent<BallSpinV2>()) {
            // Turns the tilt of the spin axis into a side value: 90 degrees from upright gives 0,
            // 110 gives 1 and 70 gives -1. The limits of 0.5 in SidewaysComment thus lie at 80 and
            // 100 degrees.
            side = (engine::Vector3::Angle(spin->spinAxis, engine::Vector3::up()) - 90.0f) / 20.0f;
        }
        engine::Rigidbody* body = ball->RigidBody();
        const engine::Vector3 velocity = body != nullptr ? body->velocity() : engine::Vector3{};
        const float speed = velocity.magnitude();
        const engine::Vector3 position = ball->transform().position();
        // Both directions are flattened to the ground, so the angle shows how far the landing
        // point lies to the side of the launch line, whatever the height of the shot.
        engine::Vector3 launch{velocity.x, 0.0f, velocity.z};
        engine::Vector3 landing{ball->positionToFall.x - position.x, 0.0f,
                                ball->positionToFall.z - position.z};
        const float angle = engine::Vector3::SignedAngle(launch, landing, engine::Vector3::up());
        const std::string_view sideways = SidewaysComment(
            fo, po, side, speed, angle, Putter(gm->clubType), _fairwayLimit, _forceLimit);
        if (sideways == "slice") {
            PlayCommentator(_sliceAvailable, false, true);
        } else if (sideways == "right") {
            PlayCommentator(_rightAvailable, false, true);
        } else if (sideways == "hook") {
            PlayCommentator(_hookAvailable, false, true);
        } else if (sideways == "left") {
            PlayCommentator(_leftAvailable, false, true);
        } else if (sideways.empty()) {
            // Reached for an empty text alone; "none" matches no branch and the commentator stays
            // silent.
            Club* club = SelectedClub();
            if (club != nullptr) {
                const auto [cmin, cmax] = ClubsInfo::GetMinMaxClubDistance(club->clubId);
                const auto [bmin, bmax] = ClubsInfo::GetMinMaxClubBounceDistance(club->clubId);
                const float d = engine::Vector3::Distance(position, ball->positionToFall);
                // Uses the distance to the hole stored by OnStartState, because it has to be the
                // one from before the stroke.
                const std::string_view quality =
                    QualityComment(_startDistanceToHole, d, cmin, cmax, bmin, bmax,
                                   _ballZonePenalty, _percentageFantasticHitOnClubHit);
                if (quality == "fantastic") {
                    PlayCommentator(_fantasticAvailable, false, true);
                } else if (quality == "good") {
                    PlayCommentator(_goodAvailable, false, true);
                } else if (quality == "bad") {
                    PlayCommentator(_badAvailable, false, true);
                }
            }
        }
    }
    // Comes after the comment, which still needs this state's pools and limits. Without a ball it
    // returns and the state stays as it is.
    ChangeToStateFitForDistance();
}

}  // namespace Tarsel
