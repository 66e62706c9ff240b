/*
 * Connects the achievements manager to a storage, to the round's events and to the player's
 * rewards. Initialize must run first: it hands the manager its callbacks and storage, then starts
 * the load for the user. After that, ProcessEvent feeds events in, and the manager's callbacks
 * bring back earned achievements and the unread notice.
 */
#include "competition/GolfAchievements.h"

#include <exception>
#include <utility>

#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/AchievementNotification.h"
#include "competition/AchievementsDB.h"
#include "competition/RecordsDB.h"
#include "engine/core/Log.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

void GolfAchievements::Initialize(const std::string& userid) {
    // The shot records of this login count on from the player's stored records.
    RecordsDB::CacheLocalPlayer();
    Initialize(userid, std::make_shared<AchievementsDB>());
}

void GolfAchievements::Initialize(const std::string& userid,
                                  std::shared_ptr<IAchievementsDB> storage) {
    achievementsDB = std::move(storage);
    engine::Ref<GolfAchievements> self(this);
    // The callbacks are set before the load starts, so that a storage answering at once still
    // finds them. Each one checks that the component is still there.
    manager.OnInitialized = [self] {
        if (self) {
            self->OnInitialized();
        }
    };
    manager.OnAchieved = [self](const AchievementInfo& achievement) {
        if (self) {
            self->OnAchieved(achievement);
        }
    };
    manager.SetDatabaseInterface(achievementsDB);
    manager.SetLogicNamespace(kLogicNamespace);
    manager.InitializePlayerAchievements(userid);
}

void GolfAchievements::ProcessEvent(EventManager::Events trigger, const std::any& data) {
    GolfManager* gm = GolfManager::instance();
    GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (game == nullptr) {
        return;
    }
    ProcessEvent(game->scoreType, trigger, data);
}

void GolfAchievements::ProcessEvent(ScoreType mode, EventManager::Events trigger,
                                    const std::any& data) {
    // A standard exception from an achievement's logic is logged and ends here, so it doesn't
    // break the code that raised the event.
    try {
        manager.ProcessEvent(mode, trigger, data);
    } catch (const std::exception&) {
        engine::Log::CaughtException("GolfAchievements.ProcessEvent");
    }
}

void GolfAchievements::GetList(const std::string& userid, const std::string& mode,
                               const std::string& level, const std::string& achieved, int offset,
                               ListCallback onFinished) {
    PlayerManager* players = PlayerManager::instance();
    // For the local player the mode, level, achieved and offset arguments are not used: the whole
    // sorted list is returned, before GetList returns.
    const bool local =
        userid.empty() || (players != nullptr && userid == players->GetPlayerData().Userid);
    if (!local) {
        AchievementsDB::GetList(userid, mode, level, achieved, offset, std::move(onFinished));
        return;
    }
    if (onFinished) {
        onFinished(Response::CreateResponseOK(), manager.GetSortedLocalPlayerAchievements());
    }
}

// The coins are paid even when no notification is set. A multiplier of 1.5 on a prize of 25 gives
// 37.5, cut to 37, so PayCoins receives -37.
void GolfAchievements::OnAchieved(const AchievementInfo& achievement) {
    if (notification) {
        notification->AddAchievement(achievement);
    }
    // A negative payment adds coins: the prize, cut to whole coins.
    StoreManager::PayCoins(-static_cast<std::int32_t>(achievement.prizeMultiplier *
                                                      static_cast<float>(achievement.prizeNum)),
                           false);
}

void GolfAchievements::OnInitialized() {
    if (!manager.HasUnreadAchievements()) {
        return;
    }
    if (notification) {
        notification->NotifyUnread();
    }
    // Marked after the notice, so that the same achievements are not announced again at the next
    // load.
    manager.MarkAllAsReaded();
}

}  // namespace Tarsel
