#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "displays/MenuPause.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

// The stack of open screens (the history): opens a screen over the current one, goes back and
// home, shows the shared navigation buttons for the screen on top, and keeps a saved history to
// reopen when the main menu starts again. The first manager created is `main`; a later one
// removes its own object.
class MenuManager : public engine::Component {
public:
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> showHelpButton;
    engine::Ref<engine::SceneObject> playerInfo;
    engine::Ref<engine::SceneObject> storeInfo;
    engine::Ref<engine::SceneObject> rosterButton;
    bool enableRoster = true;
    engine::Ref<engine::SceneObject> blockingPanel;
    engine::Ref<MenuBase> home;
    engine::Ref<engine::SceneObject> controller;
    engine::Ref<MenuBase> quitGameMenu;
    // Asked in a game, as the quit menu is in the menu scene.
    engine::Ref<MenuPause> pauseMenu;
    bool _confirmQuit = true;

    static MenuManager* main();

    void OnCreate() override;
    // The controller's Back button goes back.
    void Update() override;

    void Open(MenuBase& menu) { Open(menu, true, false); }
    void Open(MenuBase& menu, bool updateController, bool forceClosePrevious);
    void ClosePreviousAndOpen(MenuBase& menu) { Open(menu, true, true); }
    void Back() { Back(false); }
    void Back(bool confirm);
    void Home() { Home(true); }
    void Home(bool updateController);
    void ClearHistory(int n);
    void ClearHistoryTo(MenuBase& menu);
    // The round clears the stack down to its play panel on the local turn; nothing happens while
    // no manager is in use or the panel's object carries no screen of the history.
    static void ClearMainHistoryTo(const engine::Component* screen);
    // Removes, without closing them, the menus whose exact type is T; the others keep their order.
    template <class T>
    void DeleteMenuFromHistory() {
        std::erase_if(history_,
                      [](const engine::Ref<MenuBase>& m) { return m && IsExactly<T>(*m); });
    }
    template <class T>
    bool HasMenuOfType() const {
        for (const auto& m : history_) {
            if (m && IsExactly<T>(*m)) {
                return true;
            }
        }
        return false;
    }
    bool HasMenu(const std::string& name) const;
    bool HasMenu(const MenuBase& menu) const;
    MenuBase* GetCurrentMenu() const;
    // The history must not be empty.
    MenuBase& GetTopMenu() const;
    bool IsOnTop(const MenuBase& menu) const { return GetCurrentMenu() == &menu; }
    MenuBase* GetLastMenuOnHistory() const;
    void SaveAllHistory();
    void RestoreHistory();
    void DeleteSavedHistory() { savedHistory.clear(); }
    void Initialize();
    void EnableNavigation(bool enable);
    void BlockPanel(bool block);
    void ShowHelpPanel();
    // Clears `blocking` on every active screen of the scene, then asks before quitting.
    void ConfirmQuit();

    // Bottom first.
    const std::vector<engine::Ref<MenuBase>>& history() const { return history_; }
    // As the saved history is read: its top (the bottom menu of the history) first.
    std::vector<engine::Ref<MenuBase>> savedHistory;

private:
    template <class T>
    static bool IsExactly(const MenuBase& menu) {
        return typeid(menu) == typeid(T);
    }
    // Menus of an unloaded scene leave the stacks instead of being called.
    void DropDestroyed();
    void ShowControls(const MenuBase& menu, bool includeHelp);
    void DebugHistory(const std::string& fn) const;

    std::vector<engine::Ref<MenuBase>> history_;
};

}  // namespace Tarsel
