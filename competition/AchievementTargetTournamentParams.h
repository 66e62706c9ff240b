#pragma once

#include <any>
#include <optional>

#include "competition/TournamentInfo.h"

namespace Tarsel {

struct AchievementInfo;

// The tournament parameters of an achievement's target ({"type":"Special"}), compared with the
// finished tournament an event carries.
class AchievementTargetTournamentParams {
public:
    explicit AchievementTargetTournamentParams(const AchievementInfo& info);

    // False when `data` carries no TournamentInfo.
    bool Check(const AchievementInfo& info, const std::any& data) const;

    bool usesType = false;
    bool usesPhase = false;

private:
    std::optional<TournamentInfo> target_;
};

}  // namespace Tarsel
