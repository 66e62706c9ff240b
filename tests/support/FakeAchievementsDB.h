#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competition/AchievementInfo.h"
#include "competition/IAchievementsDB.h"
#include "round/EventManager.h"
#include "round/GameCodes.h"

namespace golftest {

// The achievements storage as a test scripts it: the load answers at once with `list` (or a
// failure), saves wait in `saves` until the test answers them, unless `answer` is set.
class FakeAchievementsDB : public Tarsel::IAchievementsDB {
public:
    struct Save {
        std::string userid;
        Tarsel::AchievementInfo record;
        StatusCallback reply;
    };

    Tarsel::AchievementInfoList list;
    bool loadFails = false;
    std::vector<Save> saves;
    std::function<Tarsel::AchievementStatus(const Tarsel::AchievementInfo&)> answer;
    int markAllAsReaded = 0;

    void GetAllForPlayer(const std::string& userid, ListCallback onFinish) override;
    void SaveAchievement(const std::string& userid, const Tarsel::AchievementInfo& achievement,
                         StatusCallback onFinish) override;
    void GetActivity(ListCallback onFinish) override;
    void MarkAsReaded(const std::string& userid, const Tarsel::AchievementInfo& achievement,
                      BoolCallback onFinish) override;
    void MarkAllAsReaded(const std::string& userid, BoolCallback onFinish) override;

    // Answers the save at `index` as the service would.
    void Reply(std::size_t index, const Tarsel::AchievementStatus& status);
    void Fail(std::size_t index, const std::string& message);

    // Ids of the records saved so far, in order.
    std::vector<int> SavedIds() const;
};

// Loads into the game's achievements, for `mode`, one repeatable achievement per round trigger
// that counts every event of that trigger (id = 100 + the trigger's value); saves are answered
// with the progress sent. Returns the storage.
std::shared_ptr<FakeAchievementsDB> CountEveryTrigger(Tarsel::ScoreType mode);
// The triggers whose achievement was saved, in order, as CountEveryTrigger set them up.
std::vector<Tarsel::EventManager::Events> SavedTriggers(const FakeAchievementsDB& db);

}  // namespace golftest
