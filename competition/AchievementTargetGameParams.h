#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

struct AchievementInfo;

// The game parameters of an achievement's target ({"numPlayers":1}): each one is tested only
// when its key appears in the target text; the others always match.
class AchievementTargetGameParams {
public:
    struct GameParamsInfo {
        std::string gameMode;
        std::int32_t numHoles = 0;
        std::int32_t numPlayers = 0;
        std::int32_t numBots = 0;
        std::int32_t orography = 0;
    };

    explicit AchievementTargetGameParams(const AchievementInfo& info);

    // Whether the current game matches; false without a game or with a target that is no
    // parameter record.
    bool Check(const AchievementInfo& info) const;

    bool usesGameMode = false;
    bool usesNumHoles = false;
    bool usesNumPlayers = false;
    bool usesNumBots = false;
    bool usesOrography = false;

private:
    std::optional<GameParamsInfo> params_;
};
ENGINE_RECORD(AchievementTargetGameParams::GameParamsInfo, gameMode, numHoles, numPlayers, numBots,
              orography);

}  // namespace Tarsel
