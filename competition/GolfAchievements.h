#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "competition/AchievementInfo.h"
#include "competition/AchievementNotification.h"
#include "competition/AchievementsManager.h"
#include "competition/AchievementsMenu.h"
#include "core/Response.h"
#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "round/EventManager.h"
#include "round/GameCodes.h"

namespace Tarsel {

class IAchievementsDB;

// The game's achievements: the engine over the achievements services, fed with the round's
// events in the current game's mode; an achievement earned pops up and pays its coins.
class GolfAchievements : public SingletonComponent<GolfAchievements> {
public:
    using Manager = AchievementsManager<ScoreType, EventManager::Events>;
    using ListCallback = std::function<void(const Response&, const AchievementInfoList&)>;

    static constexpr const char* kLogicNamespace = "Vantor";

    // Set with the scene.
    engine::Ref<AchievementNotification> notification;
    engine::Ref<AchievementsMenu> achievementsMenu;

    // Loads the player's achievements from the services (at each login).
    void Initialize(const std::string& userid);
    // Loads them from another storage (the services' stand-ins of tests and tools).
    void Initialize(const std::string& userid, std::shared_ptr<IAchievementsDB> storage);

    // In the current game's mode; nothing without a game.
    void ProcessEvent(EventManager::Events trigger, const std::any& data = {});
    void ProcessEvent(ScoreType mode, EventManager::Events trigger, const std::any& data);

    // Another player's achievements from the services; the local player's (or an empty id)
    // at once from the loaded records, latest first.
    void GetList(const std::string& userid, const std::string& mode, const std::string& level,
                 const std::string& achieved, int offset, ListCallback onFinished);
    const AchievementInfo* GetAchievement(int id) const { return manager.GetAchievement(id); }

    Manager manager;
    std::shared_ptr<IAchievementsDB> achievementsDB;

private:
    void OnAchieved(const AchievementInfo& achievement);
    void OnInitialized();
};

}  // namespace Tarsel
