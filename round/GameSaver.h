#pragma once

#include <functional>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace Tarsel {

class MenuBase;

// The saving of the running game: the automatic save after every stopped ball and the flows of
// the pause screens (save and exit, exit, abandon). A scene component of "GameLogic".
class GameSaver : public SingletonComponent<GameSaver> {
public:
    // Scene settings. This class opens the three abandon screens and the load screen.
    engine::Ref<MenuBase> loadMenu;
    engine::Ref<MenuBase> exitMenu;
    engine::Ref<MenuBase> pauseMenu;
    engine::Ref<MenuBase> abandonValuableConfirmMenu;
    engine::Ref<MenuBase> abandonValuableAndFeeConfirmMenu;
    engine::Ref<MenuBase> abandonFeeConfirmMenu;
    // When off, nothing is saved and no resumption is offered.
    bool enableSaveGame = true;
    std::function<void()> onUserConfirmLoad;

    // After every stopped ball: a counted game is written to "Auto"; a finished one leaves no
    // slot. Practice games and modes without a saver are never saved.
    void UpdateGameData();
    void OnSaveGameAndExitClicked();
    void OnExitClicked();
    void OnAbandonAndExitClicked();
    void OnAbandonConfirm();
    void InvokeOnUserConfirm(std::function<void()> onConfirm);

private:
    static void Open(const engine::Ref<MenuBase>& menu);
};

}  // namespace Tarsel
