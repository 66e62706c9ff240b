#pragma once

#include <functional>
#include <string>

#include "core/Response.h"

namespace Tarsel {

// Forward declarations are enough here, since the records appear only as references; code that
// reads them needs the full definitions.
struct AchievementInfo;
struct AchievementInfoList;
struct AchievementStatus;

// Where the achievements engine loads and saves the player's achievements.
class IAchievementsDB {
public:
    using ListCallback = std::function<void(const Response&, const AchievementInfoList&)>;
    using StatusCallback = std::function<void(const Response&, const AchievementStatus&)>;
    using BoolCallback = std::function<void(const Response&, bool)>;

    virtual ~IAchievementsDB() = default;

    virtual void GetAllForPlayer(const std::string& userid, ListCallback onFinish) = 0;
    virtual void SaveAchievement(const std::string& userid, const AchievementInfo& achievement,
                                 StatusCallback onFinish) = 0;
    virtual void GetActivity(ListCallback onFinish) = 0;
    virtual void MarkAsReaded(const std::string& userid, const AchievementInfo& achievement,
                              BoolCallback onFinish) = 0;
    virtual void MarkAllAsReaded(const std::string& userid, BoolCallback onFinish) = 0;
};

}  // namespace Tarsel
