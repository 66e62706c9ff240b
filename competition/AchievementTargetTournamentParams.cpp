/*
 * Compares the type and phase named in an achievement's target with the tournament an event
 * carries; a key absent from the target text is not compared.
 */
#include "competition/AchievementTargetTournamentParams.h"

#include "competition/AchievementInfo.h"
#include "competition/AchievementTargets.h"

namespace Tarsel {

AchievementTargetTournamentParams::AchievementTargetTournamentParams(const AchievementInfo& info)
    : usesType(info.target.find("type") != std::string::npos),
      usesPhase(info.target.find("phase") != std::string::npos),
      target_(ReadAchievementTarget<TournamentInfo>(info.target, info.id)) {}

bool AchievementTargetTournamentParams::Check(const AchievementInfo&, const std::any& data) const {
    // The pointer form of any_cast gives null instead of throwing when the data is empty or holds
    // another type.
    const auto* tournament = std::any_cast<TournamentInfo>(&data);
    if (tournament == nullptr || !target_) {
        return false;
    }
    return (!usesType || target_->type == tournament->type) &&
           (!usesPhase || target_->phase == tournament->phase);
}

}  // namespace Tarsel
