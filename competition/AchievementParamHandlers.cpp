/*
 * Tests achievement conditions against parameters that Initialize reads from the target text.
 * Three of the handlers pass the comparison to a parameter object, the win handler only after the
 * final score screen reports "win"; the shot handler compares the last shot itself. A check made
 * before Initialize, or with a target that could not be read, answers false.
 */
#include "competition/AchievementParamHandlers.h"

#include "competition/AchievementInfo.h"
#include "competition/AchievementTargets.h"
#include "displays/ScoreFinalBase.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "shot/BallState.h"

namespace Tarsel {

void AchievementGameParams::Initialize(AchievementInfo& info) {
    gameParams_.emplace(info);
}

bool AchievementGameParams::CheckCondition(AchievementInfo& info, const std::any&) {
    return gameParams_ && gameParams_->Check(info);
}

void AchievementGameWin::Initialize(AchievementInfo& info) {
    gameParams_.emplace(info);
}

bool AchievementGameWin::CheckCondition(AchievementInfo& info, const std::any&) {
    return ScoreFinalBase::GameResult() == "win" && gameParams_ && gameParams_->Check(info);
}

void AchievementShotResult::Initialize(AchievementInfo& info) {
    usesDistance = info.target.find("distance") != std::string::npos;
    usesAchievement = info.target.find("achievement") != std::string::npos;
    usesZelk = info.target.find("zelk") != std::string::npos;
    params_ = ReadAchievementTarget<ShotResultInfo>(info.target, info.id);
}

bool AchievementShotResult::CheckCondition(AchievementInfo&, const std::any&) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !params_) {
        return false;
    }
    // The target is a minimum: with 200, a distance of 199.5 fails and 200 passes.
    if (usesDistance &&
        (!gm->ball || gm->ball->GetDistanceOrigin(false) < static_cast<float>(params_->distance))) {
        return false;
    }
    if (usesAchievement) {
        ScoreLogicBase* score = gm->GetScoreLogic();
        if (score == nullptr || !score->currentShot.achievement) {
            return false;
        }
    }
    // The target counts club types from 1, so a clubType value of 2 matches a target of 3.
    if (usesZelk && static_cast<int>(gm->clubType) + 1 != params_->zelk) {
        return false;
    }
    return true;
}

void AchievementTournamentParams::Initialize(AchievementInfo& info) {
    tournamentParams_.emplace(info);
}

bool AchievementTournamentParams::CheckCondition(AchievementInfo& info, const std::any& data) {
    return tournamentParams_ && tournamentParams_->Check(info, data);
}

}  // namespace Tarsel
