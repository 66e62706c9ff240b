/*
 * Declares the achievement requests, each of which takes a callback for its answer; the overrides
 * can be reached through IAchievementsDB, while the two static ones need no object.
 */
#pragma once

#include <string>

#include "competition/IAchievementsDB.h"

namespace Tarsel {

// The achievements web services.
class AchievementsDB : public IAchievementsDB {
public:
    void GetAllForPlayer(const std::string& userid, ListCallback onFinish) override;
    // Sends the id, progress, prize multiplier and custom data of the achievement; the other
    // fields stay behind.
    void SaveAchievement(const std::string& userid, const AchievementInfo& achievement,
                         StatusCallback onFinish) override;
    void GetActivity(ListCallback onFinish) override;
    // Uses only the achievement's id and leaves the readed flag of the record passed in as it was.
    void MarkAsReaded(const std::string& userid, const AchievementInfo& achievement,
                      BoolCallback onFinish) override;
    void MarkAllAsReaded(const std::string& userid, BoolCallback onFinish) override;

    // A page of another player's achievements.
    static void GetList(const std::string& userid, const std::string& mode,
                        const std::string& level, const std::string& achieved, int offset,
                        ListCallback onFinish);
    static void SendAppNotification(const std::string& userid, const AchievementInfo& achievement,
                                    BoolCallback onFinish);
};

}  // namespace Tarsel
