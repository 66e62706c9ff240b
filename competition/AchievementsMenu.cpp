/*
 * Opens the achievements screen for the local player or a named one. The table's target is set
 * before the screen opens, because the table loads when it is enabled.
 */
#include "competition/AchievementsMenu.h"

#include "competition/AchievementsTable.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuManager.h"

namespace Tarsel {

namespace {
void OpenScreen(MenuBase& menu) {
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(menu);
    } else {
        menu.Open();
    }
}
}  // namespace

void AchievementsMenu::OpenAchievement(int id) {
    if (table) {
        // An empty id means the local player; one left by OpenPlayerAchievements would show that
        // player's list.
        table->userid.clear();
        table->achievementId = id;
    }
    OpenScreen(*this);
}

void AchievementsMenu::OpenPlayerAchievements(const std::string& userid) {
    if (table) {
        table->userid = userid;
        // No particular achievement is meant here.
        table->achievementId = -1;
    }
    OpenScreen(*this);
}

void AchievementsMenu::Close() {
    MenuBase::Close();
    if (txtInfo) {
        txtInfo->SetActive(true);
    }
    if (achievementView) {
        achievementView->SetActive(false);
    }
}

}  // namespace Tarsel
