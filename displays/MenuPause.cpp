#include "displays/MenuPause.h"

#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "round/GameSaverUtil.h"
#include "round/GolfManager.h"

namespace Tarsel {

MenuBase* MenuPause::ChooseMenu() const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return nullptr;
    }
    if (gm->IsPractice()) {
        return gm->IsZELK() ? zelkPauseMenu.get() : exitMenu.get();
    }
    if (gm->mainMenu) {
        return nullptr;
    }
    // Nothing to save: the game is over, or nothing has been saved automatically yet.
    if (gm->IsFinished() || !GameSaverUtil::HasAutoSave()) {
        return exitMenu.get();
    }
    return saveGameMenu.get();
}

void MenuPause::PauseGame(std::function<void()> onBackToGame, std::function<void()> onQuitGame) {
    MenuBase* menu = ChooseMenu();
    MenuManager* menus = MenuManager::main();
    if (menu == nullptr || menus == nullptr) {
        return;
    }
    if (onQuitGame) {
        SetOnQuitOverride(std::move(onQuitGame));
    }
    // Already paused: the menu that shows keeps its one waiting routine, or its return to the
    // game would run the back action once per request.
    if (isShowingMenu_ && !waiting_.isDone()) {
        return;
    }
    isShowingMenu_ = true;
    menus->Open(*menu, true, false);
    waiting_ = StartRoutine(OpenPauseMenu(menu, std::move(onBackToGame)));
}

engine::Routine MenuPause::OpenPauseMenu(engine::Ref<MenuBase> pauseMenu,
                                         std::function<void()> onBackToGame) {
    while (true) {
        MenuManager* menus = MenuManager::main();
        if (menus == nullptr || !pauseMenu || !menus->HasMenu(*pauseMenu)) {
            break;
        }
        co_await engine::NextFrame{};
    }
    isShowingMenu_ = false;
    ClearOnQuitOverride();
    if (onBackToGame) {
        onBackToGame();
    }
}

void MenuPause::SetOnQuitOverride(std::function<void()> onQuitGame) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    gm->goMainMenuOverride = [action = std::move(onQuitGame)] {
        // Cleared first: the action may well return to the menu itself.
        if (GolfManager* manager = GolfManager::instance()) {
            manager->goMainMenuOverride = nullptr;
        }
        if (action) {
            action();
        }
    };
}

void MenuPause::ClearOnQuitOverride() {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->goMainMenuOverride = nullptr;
    }
}

}  // namespace Tarsel
