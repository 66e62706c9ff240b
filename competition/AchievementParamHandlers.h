#pragma once

#include <any>
#include <cstdint>
#include <optional>

#include "competition/AchievementTargetGameParams.h"
#include "competition/AchievementTargetTournamentParams.h"
#include "competition/IAchievementHandler.h"
#include "engine/net/Record.h"

namespace Tarsel {

// The current game matches the target's game parameters.
class AchievementGameParams : public IAchievementHandler {
public:
    void Initialize(AchievementInfo& info) override;
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;

private:
    std::optional<AchievementTargetGameParams> gameParams_;
};

// A game won that matches the target's game parameters; the final score screen decides the
// result.
class AchievementGameWin : public IAchievementHandler {
public:
    void Initialize(AchievementInfo& info) override;
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;

private:
    std::optional<AchievementTargetGameParams> gameParams_;
};

// The last shot matches the target's shot parameters.
class AchievementShotResult : public IAchievementHandler {
public:
    struct ShotResultInfo {
        std::int32_t distance = 0;
        bool achievement = false;
        std::int32_t zelk = 0;
        std::int32_t orography = 0;
    };

    void Initialize(AchievementInfo& info) override;
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;

    bool usesDistance = false;
    bool usesAchievement = false;
    bool usesZelk = false;

private:
    std::optional<ShotResultInfo> params_;
};
ENGINE_RECORD(AchievementShotResult::ShotResultInfo, distance, achievement, zelk, orography);

// The finished tournament the event carries matches the target's tournament parameters.
class AchievementTournamentParams : public IAchievementHandler {
public:
    void Initialize(AchievementInfo& info) override;
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;

private:
    std::optional<AchievementTargetTournamentParams> tournamentParams_;
};

}  // namespace Tarsel
