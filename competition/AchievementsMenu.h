#pragma once

#include <string>

#include "competition/AchievementsTable.h"
#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace Tarsel {

// The achievements screen: a player's achievements, latest first, with a detail panel.
class AchievementsMenu : public MenuBase {
public:
    engine::Ref<AchievementsTable> table;
    // Shown when the screen closes.
    engine::Ref<engine::SceneObject> txtInfo;
    // The detail panel's object.
    engine::Ref<engine::SceneObject> achievementView;

    // The local player's list; the id is the achievement the screen was opened for.
    void OpenAchievement(int id);
    void OpenPlayerAchievements(const std::string& userid);
    void Close() override;
};

}  // namespace Tarsel
