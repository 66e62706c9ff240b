#pragma once

#include <any>
#include <optional>

#include "competition/AchievementTargetGameParams.h"
#include "competition/IAchievementHandler.h"

namespace Tarsel {

class GolfManager;

// The current hole holed in one, in a game scored by holes (not the target-shot mode nor the
// driving range).
class AchievementHoleInOne : public IAchievementHandler {
public:
    void Initialize(AchievementInfo& info) override;
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;

protected:
    GolfManager* gm = nullptr;
};

// A hole in one in a game that matches the target's game parameters.
class AchievementHoleInOne_Params : public AchievementHoleInOne {
public:
    void Initialize(AchievementInfo& info) override;
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;

private:
    std::optional<AchievementTargetGameParams> gameParams;
};

// Another hole in one once the first (achievement 7) is achieved.
class AchievementNextHoleInOne : public AchievementHoleInOne {
public:
    static constexpr int kFirstHoleInOne = 7;

    bool CheckCondition(AchievementInfo& info, const std::any& data) override;
};

}  // namespace Tarsel
