#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/net/Record.h"

namespace Tarsel {

ENGINE_ENUM(AchievementType, "Tarsel.AchievementType", OneTime, Permanent)

// One achievement with the player's progress, as the achievements service sends it.
struct AchievementInfo {
    std::int32_t id = 0;
    std::string name;
    std::string description;
    std::int32_t prize = 0;
    std::int32_t prizeNum = 0;
    std::int32_t total = 0;
    std::string mode;
    std::int32_t level = 0;
    std::string category;
    std::int32_t order = 0;
    std::string type;
    bool retroactive = false;
    std::string trigger;
    std::string handler;
    std::string target;
    std::int32_t progress = 0;
    std::string achieved;
    std::string customData;
    bool readed = false;
    float prizeMultiplier = 1.0f;
    std::string nick;
    // Client only: the pop-up of this entry stays open until the player closes it.
    bool noClose = false;

    // A type text that names no type counts as OneTime.
    AchievementType GetAchievementType() const {
        return engine::EnumParse<AchievementType>(type, false).value_or(AchievementType::OneTime);
    }
    bool IsAchieved() const { return !achieved.empty(); }
    bool IsPermanent() const { return GetAchievementType() == AchievementType::Permanent; }
};
ENGINE_RECORD(AchievementInfo, id, name, description, prize, prizeNum, total, mode, level, category,
              order, type, retroactive, trigger, handler, target, progress, achieved, customData,
              readed, prizeMultiplier, nick, noClose);

// A list of achievements: `numRows` records in all, `rows` from index `cachedOffset` on.
struct AchievementInfoList {
    std::int32_t numRows = 0;
    std::int32_t cachedOffset = 0;
    std::vector<AchievementInfo> rows;
};
ENGINE_RECORD(AchievementInfoList, numRows, cachedOffset, rows);

// The service's answer to a save.
struct AchievementStatus {
    std::int32_t progress = 0;
    std::string achieved;
    std::string customData;
};
ENGINE_RECORD(AchievementStatus, progress, achieved, customData);

}  // namespace Tarsel
