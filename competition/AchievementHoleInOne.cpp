/*
 * Decides whether the current hole was a hole in one, with two stricter variants built on that
 * test. Each variant runs the base check first and then adds its own condition, either matching
 * game parameters or an earlier achievement already earned. The parameters are read from the
 * target in Initialize, so the parameter variant answers false until that has run.
 */
#include "competition/AchievementHoleInOne.h"

#include "competition/AchievementInfo.h"
#include "competition/GolfAchievements.h"
#include "round/GolfManager.h"
#include "round/IScoreLogicHoles.h"
#include "round/ScoreLogicBase.h"

namespace Tarsel {

void AchievementHoleInOne::Initialize(AchievementInfo&) {
    gm = GolfManager::instance();
}

bool AchievementHoleInOne::CheckCondition(AchievementInfo&, const std::any&) {
    gm = GolfManager::instance();
    if (gm == nullptr || gm->IsZELK() || gm->IsDrivingRange()) {
        return false;
    }
    // A score logic without hole scoring, or none at all, gives null here and the check answers
    // false.
    auto* holes = dynamic_cast<IScoreLogicHoles*>(gm->GetScoreLogic());
    return holes != nullptr && holes->IsHoleInOne(-1);
}

void AchievementHoleInOne_Params::Initialize(AchievementInfo& info) {
    AchievementHoleInOne::Initialize(info);
    gameParams.emplace(info);
}

bool AchievementHoleInOne_Params::CheckCondition(AchievementInfo& info, const std::any& data) {
    return AchievementHoleInOne::CheckCondition(info, data) && gameParams &&
           gameParams->Check(info);
}

bool AchievementNextHoleInOne::CheckCondition(AchievementInfo& info, const std::any& data) {
    if (!AchievementHoleInOne::CheckCondition(info, data)) {
        return false;
    }
    GolfAchievements* achievements = GolfAchievements::instance();
    const AchievementInfo* first =
        achievements != nullptr ? achievements->GetAchievement(kFirstHoleInOne) : nullptr;
    return first != nullptr && first->IsAchieved();
}

}  // namespace Tarsel
