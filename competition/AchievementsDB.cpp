/*
 * Turns each achievement operation into a form and an API path and sends it through the
 * web-service client. List and yes-or-no answers go through two small helpers, while saving makes
 * its own request because its answer is a status record. The callback is moved along to the client
 * with the request. When there is no client, the failure is logged and the callback is never
 * called, so a caller must not count on an answer.
 */
#include "competition/AchievementsDB.h"

#include <utility>

#include "competition/AchievementInfo.h"
#include "core/Services.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Tarsel {

namespace {

// Shared by the list, yes-or-no and save requests, so a change here alters them all.
constexpr int kRetries = 5;

// Callers must test the result: null means the failure is already logged under the given path and
// the request has to be dropped.
Services* Client(const std::string& service) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(service + " not sent: no web-service client");
    }
    return services;
}

void RequestList(Services::Form form, const std::string& api,
                 IAchievementsDB::ListCallback onFinish) {
    if (Services* services = Client(api)) {
        services->Request<AchievementInfoList>(std::move(form), api, std::move(onFinish), true,
                                               false, kRetries);
    }
}

void RequestBool(Services::Form form, const std::string& api,
                 IAchievementsDB::BoolCallback onFinish) {
    if (Services* services = Client(api)) {
        services->RequestBool(std::move(form), api, std::move(onFinish), kRetries);
    }
}

}  // namespace

void AchievementsDB::GetAllForPlayer(const std::string& userid, ListCallback onFinish) {
    RequestList({{"userid", userid}}, "achievements/getAllForPlayer", std::move(onFinish));
}

void AchievementsDB::GetList(const std::string& userid, const std::string& mode,
                             const std::string& level, const std::string& achieved, int offset,
                             ListCallback onFinish) {
    RequestList({{"userid", userid},
                 {"mode", mode},
                 {"level", level},
                 {"achieved", achieved},
                 {"offset", std::to_string(offset)}},
                "achievements/getList", std::move(onFinish));
}

void AchievementsDB::SaveAchievement(const std::string& userid, const AchievementInfo& achievement,
                                     StatusCallback onFinish) {
    const std::string api = "achievements/savePlayerAchievement";
    Services* services = Client(api);
    if (services == nullptr) {
        return;
    }
    // The multiplier is written in the invariant culture, so 1.5 goes out as "1.5" even on a
    // device that uses a decimal comma.
    Services::Form form{{"userid", userid},
                        {"achievement", std::to_string(achievement.id)},
                        {"progress", std::to_string(achievement.progress)},
                        {"prizeMultiplier", engine::ToStringInvariant(achievement.prizeMultiplier)},
                        {"customData", achievement.customData}};
    services->Request<AchievementStatus>(std::move(form), api, std::move(onFinish), true, false,
                                         kRetries);
}

void AchievementsDB::GetActivity(ListCallback onFinish) {
    RequestList({}, "achievements/getActivity", std::move(onFinish));
}

void AchievementsDB::MarkAllAsReaded(const std::string& userid, BoolCallback onFinish) {
    RequestBool({{"userid", userid}}, "achievements/markAllAsReaded", std::move(onFinish));
}

void AchievementsDB::MarkAsReaded(const std::string& userid, const AchievementInfo& achievement,
                                  BoolCallback onFinish) {
    RequestBool({{"userid", userid}, {"achievement", std::to_string(achievement.id)}},
                "achievements/markAsReaded", std::move(onFinish));
}

// Unlike the other calls that take an achievement, this one sends its name under "achievement",
// not its id.
void AchievementsDB::SendAppNotification(const std::string& userid,
                                         const AchievementInfo& achievement,
                                         BoolCallback onFinish) {
    RequestBool({{"userid", userid}, {"achievement", achievement.name}},
                "ulvarApp/sendFriendNotification", std::move(onFinish));
}

}  // namespace Tarsel
