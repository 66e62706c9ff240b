/*
 * Stands in for the achievements store, answering list and read-mark requests at once from memory.
 * Saves are recorded in order and answered either immediately, when `answer` is set, or later by
 * index through Reply or Fail. CountEveryTrigger fills the store with one record per game event,
 * and SavedTriggers turns the saved ids back into events.
 */
#include "tests/support/FakeAchievementsDB.h"

#include "competition/GolfAchievements.h"
#include "engine/core/EnumNames.h"

namespace golftest {

using namespace Tarsel;

namespace {
// Offset between an event's value and its record id: value 3 is stored as id 103, and
// SavedTriggers subtracts it again.
constexpr int kTriggerIds = 100;

Response Failure(const std::string& message) {
    Response response;
    response.status = Response::Status::Error;
    response.message = message;
    return response;
}
}  // namespace

void FakeAchievementsDB::GetAllForPlayer(const std::string&, ListCallback onFinish) {
    // A failed load hands over an empty list together with the error, whatever `list` holds.
    if (onFinish) {
        onFinish(loadFails ? Failure("CONNECTION ERROR. PLEASE TRY AGAIN LATER")
                           : Response::CreateResponseOK(),
                 loadFails ? AchievementInfoList{} : list);
    }
}

void FakeAchievementsDB::SaveAchievement(const std::string& userid,
                                         const AchievementInfo& achievement,
                                         StatusCallback onFinish) {
    // Recorded before answering, because Reply looks the callback up by index. Without `answer`
    // the save stays pending until a test replies.
    saves.push_back({userid, achievement, onFinish});
    if (answer) {
        Reply(saves.size() - 1, answer(achievement));
    }
}

void FakeAchievementsDB::GetActivity(ListCallback onFinish) {
    if (onFinish) {
        onFinish(Response::CreateResponseOK(), list);
    }
}

void FakeAchievementsDB::MarkAsReaded(const std::string&, const AchievementInfo&,
                                      BoolCallback onFinish) {
    if (onFinish) {
        onFinish(Response::CreateResponseOK(), true);
    }
}

void FakeAchievementsDB::MarkAllAsReaded(const std::string&, BoolCallback onFinish) {
    ++markAllAsReaded;
    if (onFinish) {
        onFinish(Response::CreateResponseOK(), true);
    }
}

void FakeAchievementsDB::Reply(std::size_t index, const AchievementStatus& status) {
    // Copied out first, since the callback may save again and grow `saves` while it runs. An index
    // out of range throws, and entries stay after a reply, so indices remain valid.
    StatusCallback reply = saves.at(index).reply;
    if (reply) {
        reply(Response::CreateResponseOK(), status);
    }
}

void FakeAchievementsDB::Fail(std::size_t index, const std::string& message) {
    StatusCallback reply = saves.at(index).reply;
    if (reply) {
        reply(Failure(message), AchievementStatus{});
    }
}

std::vector<int> FakeAchievementsDB::SavedIds() const {
    std::vector<int> ids;
    for (const Save& save : saves) {
        ids.push_back(save.record.id);
    }
    return ids;
}

std::shared_ptr<FakeAchievementsDB> CountEveryTrigger(ScoreType mode) {
    auto db = std::make_shared<FakeAchievementsDB>();
    for (const std::string& trigger : engine::EnumInfo<EventManager::Events>().names) {
        AchievementInfo info;
        info.id = kTriggerIds + static_cast<int>(*engine::EnumParse<EventManager::Events>(trigger));
        info.name = "Every " + trigger;
        // Far above the event count of a round, so the progress stays short of the total.
        info.total = 1000000;
        info.type = "Permanent";
        info.mode = engine::EnumName(mode);
        info.trigger = trigger;
        info.handler = "GameParams";
        db->list.rows.push_back(info);
    }
    db->list.numRows = static_cast<int>(db->list.rows.size());
    // Echoes the saved progress and custom data, as a store that accepts each save unchanged.
    db->answer = [](const AchievementInfo& saved) {
        return AchievementStatus{saved.progress, "", saved.customData};
    };
    // Comes last, so that a load during Initialize already finds the full list.
    GolfAchievements::instance()->Initialize("tester", db);
    return db;
}

std::vector<EventManager::Events> SavedTriggers(const FakeAchievementsDB& db) {
    std::vector<EventManager::Events> triggers;
    for (int id : db.SavedIds()) {
        triggers.push_back(static_cast<EventManager::Events>(id - kTriggerIds));
    }
    return triggers;
}

}  // namespace golftest
