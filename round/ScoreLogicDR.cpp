/*
 * Scores the driving range by turning the stopped ball's distance into whole points and keeping
 * each player's best. UpdateScore evaluates the shot, compares its points with the current
 * player's record and stores the whole shot if it is at least as good. Whether the manager has a
 * hole decides both the unit of the points and the direction of the comparison, so it must not
 * change while records are in use.
 */
#include "round/ScoreLogicDR.h"

#include <cmath>
#include <cstddef>

#include "competition/RankingData.h"
#include "round/GolfManager.h"
#include "round/ISceneInitializer.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

// Halves go to the even neighbour.
std::int32_t RoundHalfEven(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(static_cast<double>(value));
    // The negated test also catches NaN, which fails the comparison; such values and those too
    // large must not reach the integer cast, whose result would be undefined.
    if (!(std::fabs(rounded) < 2147483647.0)) {
        return ScoreLogicDR::kNoShotYet;
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

bool ScoreLogicDR::IsTargetRange() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->hole;
}

void ScoreLogicDR::Initialize() {
    ScoreLogicBase::Initialize();
    GolfManager* gm = GolfManager::instance();
    bool target = false;
    if (gm != nullptr && gm->sceneInitializer) {
        // The scene's hole list decides here, not the manager's hole, so the starting points do
        // not depend on SceneInitializer having already set that hole.
        const std::vector<engine::SceneObject*> holes = gm->sceneInitializer->GetHoles();
        target = !holes.empty() && holes.front() != nullptr;
    }
    ScoreDataDR fresh;
    if (target) {
        fresh.bestShot.points = kNoShotYet;
        fresh.currentShot.points = kNoShotYet;
    }
    // Replaces all earlier records; a negative player count gives an empty list.
    scoreData.assign(static_cast<std::size_t>(numPlayers > 0 ? numPlayers : 0), fresh);
}

void ScoreLogicDR::OnClubHit() {
    if (ScoreDataDR* record = GetCurrentPlayerScore()) {
        ++record->shotNum;
    }
}

float ScoreLogicDR::GetDistance(bool convert) const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return 0.0f;
    }
    return IsTargetRange() ? gm->ball->GetDistanceHole(convert)
                           : gm->ball->GetDistanceOrigin(convert);
}

ShotInfo ScoreLogicDR::EvaluateShot() {
    ShotInfo shot = ScoreLogicBase::EvaluateShot();
    // The distance is for display, in the converted unit, while the points below are always
    // computed from metres.
    shot.distance = GetDistance(true);
    if (IsTargetRange()) {
        // A target range ignores the bounds, so a ball that is out still scores by its distance to
        // the hole.
        shot.outOfBounds = false;
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && gm->ball && gm->ball->IsAtHole(false)) {
            shot.points = 0;
            shot.distance = 0.0f;
        } else {
            // A ball 3.2 m from the hole scores 3200, and a lower score is better.
            shot.points = RoundHalfEven(GetDistance(false) * 1000.0f);
        }
    } else if (!shot.outOfBounds) {
        // A shot of 187.4 m scores 187; one out of bounds keeps the base's 0 points.
        shot.points = RoundHalfEven(GetDistance(false));
    }
    return shot;
}

bool ScoreLogicDR::IsBetterOrEqual(std::int32_t pointsA, std::int32_t pointsB) const {
    // On a target range 1500 beats 2300; on an open one 210 beats 190.
    return IsTargetRange() ? pointsA <= pointsB : pointsA >= pointsB;
}

void ScoreLogicDR::UpdateScore() {
    currentShot = EvaluateShot();
    currentShot.outOfGreen = false;
    ScoreDataDR* record = GetCurrentPlayerScore();
    if (record == nullptr) {
        return;
    }
    // A later shot replaces an equal one.
    if (IsBetterOrEqual(currentShot.points, record->bestShot.points)) {
        record->bestShot = currentShot;
    }
    if (IsBetterOrEqual(currentShot.points, record->currentShot.points)) {
        record->currentShot = currentShot;
    }
}

// Returns the best shot's distance in the display unit, whereas the ranking data below carries its
// points.
float ScoreLogicDR::GetTotal(int playerId) {
    const ScoreDataDR* record = GetPlayerScore(playerId);
    return record != nullptr ? record->bestShot.distance : 0.0f;
}

float ScoreLogicDR::GetCurrentTotal(int playerId) {
    const ScoreDataDR* record = GetPlayerScore(playerId);
    return record != nullptr ? record->currentShot.distance : 0.0f;
}

RankingData ScoreLogicDR::GetCurrentGameRankingData(int playerId) {
    RankingData data;
    const ScoreDataDR* record = GetPlayerScore(playerId);
    const std::int32_t points = record != nullptr ? record->bestShot.points : 0;
    data.points[0] = points;
    data.total = points;
    return data;
}

}  // namespace Tarsel
