#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tarsel {

class MenuBase;

// Chooses the menu that opens when the player asks to leave or pause a game (save and exit, a
// plain exit, or the target-shot challenge's own pause menu) and notices when it has gone again.
// The chosen screens hold the round paused while they show.
class MenuPause : public engine::Component {
public:
    engine::Ref<MenuBase> zelkPauseMenu;
    engine::Ref<MenuBase> exitMenu;
    engine::Ref<MenuBase> saveGameMenu;
    engine::Ref<MenuBase> exitValuableMenu;

    bool isShowingMenu() const { return isShowingMenu_; }

    void PauseGame() { PauseGame(nullptr, nullptr); }
    void PauseGame(std::function<void()> onBackToGame, std::function<void()> onQuitGame);
    void SetOnQuitOverride(std::function<void()> onQuitGame);
    void ClearOnQuitOverride();
    engine::Routine OpenPauseMenu(engine::Ref<MenuBase> pauseMenu,
                                  std::function<void()> onBackToGame);

    // The menu that PauseGame opens now, or none.
    MenuBase* ChooseMenu() const;

private:
    bool isShowingMenu_ = false;
    engine::RoutineHandle waiting_;
};

}  // namespace Tarsel
