/*
 * Keeps the open screens as a stack with the current one last, and moves between them. Open and
 * Back change the stack, call the screens concerned and then set the shared buttons for the new
 * top. A screen that leaves is taken off before its Close or Back runs, so code run there already
 * sees the shorter history. Methods that dereference entries unchecked call DropDestroyed first.
 * The _confirmQuit flag, written by Open and read by Back, decides whether a back at home asks to
 * quit.
 */
#include "platform/MenuManager.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

engine::WorldLocal<engine::Ref<MenuManager>> mainManager;

// An unassigned control is skipped, so a manager may leave any of its buttons and panels unset.
template <class T>
void Show(const engine::Ref<T>& control, bool show) {
    if (control) {
        control->gameObject().SetActive(show);
    }
}

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

}  // namespace

MenuManager* MenuManager::main() {
    return mainManager->get();
}

void MenuManager::OnCreate() {
    engine::Ref<MenuManager>& registered = *mainManager;
    if (!registered) {
        registered = this;
    } else if (registered.get() != this) {
        engine::Destroy(gameObject());
    }
}

void MenuManager::Update() {
    if (!VRController::GetUp(VRButton::Back, Controller::Active)) {
        return;
    }
    DropDestroyed();
    // The last screen stays: this button never takes the history below one entry.
    if (history_.size() > 1 && history_.back()->enableBack) {
        Back(false);
    }
}

void MenuManager::DropDestroyed() {
    std::erase_if(history_, [](const engine::Ref<MenuBase>& m) { return !m; });
    std::erase_if(savedHistory, [](const engine::Ref<MenuBase>& m) { return !m; });
}

MenuBase* MenuManager::GetCurrentMenu() const {
    // Skips destroyed entries instead of removing them, so it also works between two calls of
    // DropDestroyed; null means that no live screen is left.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (*it) {
            return it->get();
        }
    }
    return nullptr;
}

MenuBase& MenuManager::GetTopMenu() const {
    return *GetCurrentMenu();
}

bool MenuManager::HasMenu(const std::string& name) const {
    return std::any_of(history_.begin(), history_.end(), [&](const engine::Ref<MenuBase>& m) {
        return m && m->gameObject().name() == name;
    });
}

bool MenuManager::HasMenu(const MenuBase& menu) const {
    return std::any_of(history_.begin(), history_.end(),
                       [&](const engine::Ref<MenuBase>& m) { return m.get() == &menu; });
}

// The topmost screen that Open would keep in the history when another one opens over it.
MenuBase* MenuManager::GetLastMenuOnHistory() const {
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (*it && (*it)->saveHistory) {
            return it->get();
        }
    }
    return nullptr;
}

void MenuManager::DebugHistory(const std::string& fn) const {
    engine::Log::Info(fn);
    int n = 1;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it, ++n) {
        if (*it) {
            engine::Log::Info("Menu: " + std::to_string(n) + " " + (*it)->gameObject().name());
        }
    }
}

void MenuManager::ShowControls(const MenuBase& menu, bool includeHelp) {
    Show(backButton, !menu.blocking && menu.enableBack);
    // Back passes false and leaves the help button as it was.
    if (includeHelp) {
        Show(showHelpButton, static_cast<bool>(menu.showHelp));
    }
    Show(settingsButton, menu.enableSettings);
    Show(storeInfo, menu.enableStore);
    Show(playerInfo, menu.enablePlayerInfo);
    // The club house decides the roster; until it exists there is no lobby to show.
    Show(rosterButton, false);
}

void MenuManager::Open(MenuBase& menu, bool updateController, bool forceClosePrevious) {
    DropDestroyed();
    DebugHistory("Open (" + menu.gameObject().name() + ")");
    // Set before the early return, so asking for a home that is already on top still arms the quit
    // question.
    _confirmQuit = home.get() == &menu;
    MenuBase* top = GetCurrentMenu();
    // A blocking screen refuses every other one until its flag is cleared; reopening the current
    // screen would only add a duplicate.
    if (top == &menu || (top != nullptr && top->blocking)) {
        return;
    }
    // A screen that is not kept in history leaves for good here. The one beneath it becomes the
    // top and is then closed or covered like any other: opening C over [A, B], with B not kept,
    // gives [A, C].
    if (top != nullptr && !top->saveHistory) {
        history_.pop_back();
        top->Close(menu);
        top = GetCurrentMenu();
    }
    if (top != nullptr) {
        if (menu.closePrevious || forceClosePrevious) {
            top->Close(menu);
        } else {
            top->OpenOtherOverThis();
        }
    }
    // The bottom entry survives: [H, A, B] becomes [H] and then [H, C] when C clears the history.
    if (menu.clearHistory) {
        ClearHistory(1);
    }
    history_.emplace_back(&menu);
    menu.Open();
    ShowControls(menu, true);
    if (updateController) {
        Show(controller, !menu.blocking);
    }
}

void MenuManager::Back(bool confirm) {
    DropDestroyed();
    // With confirm true the screen is not asked and cannot refuse.
    if (!confirm && !history_.empty() && !history_.back()->PreBack()) {
        return;
    }
    DebugHistory("Back");
    // The screen underneath is closed too, so with the base Close it is inactive below and comes
    // back through Open, not OnFront.
    if (history_.size() >= 3) {
        engine::Ref<MenuBase> leaving = history_.back();
        history_.pop_back();
        history_.back()->Close();
        leaving->Back();
    } else if (history_.size() == 2) {
        // With two entries the lower screen is left alone: if it stayed active under the leaving
        // one it gets OnFront, otherwise it is opened again. A single entry is never removed.
        engine::Ref<MenuBase> leaving = history_.back();
        history_.pop_back();
        leaving->Back();
    }
    // Checked again because the history may have been empty from the start.
    if (history_.empty()) {
        Show(backButton, false);
        return;
    }
    MenuBase& top = *history_.back();
    Show(controller, !top.blocking);
    if (top.gameObject().activeInHierarchy()) {
        top.OnFront();
    } else {
        top.Open();
    }
    ShowControls(top, false);
    // Must come before the quit question below: opening the quit menu sets the back button anew
    // for that menu.
    if (history_.size() <= 1) {
        Show(backButton, false);
    }
    if (home.get() == &top) {
        GolfManager* gm = GolfManager::instance();
        const bool inMenu = gm == nullptr || gm->mainMenu;
        // Returning to home from another screen finds the flag false, because opening that screen
        // cleared it, and only arms it. The next Back at home then asks: the quit menu in the menu
        // scene, the pause menu in a game.
        if (_confirmQuit) {
            if (inMenu && quitGameMenu) {
                Open(*quitGameMenu, true, false);
            } else if (!inMenu && pauseMenu) {
                pauseMenu->PauseGame();
            }
        } else {
            _confirmQuit = true;
        }
    }
}

void MenuManager::Home(bool updateController) {
    DropDestroyed();
    DebugHistory("Home");
    // The top is closed even when it is home itself; the Open below then puts home back on the
    // empty stack.
    if (!history_.empty()) {
        engine::Ref<MenuBase> top = history_.back();
        history_.pop_back();
        top->Close();
    }
    ClearHistory(1);
    // The home left at the bottom was closed under the menus above it: a plain open of the menu
    // on top would do nothing and leave the player before an empty canvas, so it is reopened.
    if (home && GetCurrentMenu() == home.get() && !home->gameObject().activeSelf()) {
        _confirmQuit = true;
        home->Open();
    }
    if (home) {
        Open(*home, updateController, false);
    }
    Show(backButton, false);
    Show(settingsButton, false);
    Show(storeInfo, false);
    Show(playerInfo, false);
    Show(rosterButton, false);
}

void MenuManager::ClearHistory(int n) {
    DropDestroyed();
    // A negative n counts as 0 and empties the stack; n at or above the current size changes
    // nothing.
    while (static_cast<int>(history_.size()) > std::max(n, 0)) {
        engine::Ref<MenuBase> top = history_.back();
        history_.pop_back();
        top->Close();
    }
}

void MenuManager::ClearHistoryTo(MenuBase& menu) {
    if (!HasMenu(menu)) {
        return;
    }
    // A screen that refuses its back (a club-house lobby) ends the walk there.
    while (history_.size() > 1 && GetCurrentMenu() != &menu) {
        const std::size_t before = history_.size();
        // Each step is a full Back, so the screens passed on the way may be opened briefly and can
        // react.
        Back(false);
        DropDestroyed();
        if (history_.size() >= before) {
            break;
        }
    }
}

void MenuManager::ClearMainHistoryTo(const engine::Component* screen) {
    MenuManager* menus = main();
    if (menus == nullptr || screen == nullptr) {
        return;
    }
    for (const auto& m : menus->history_) {
        if (m && &m->gameObject() == &screen->gameObject()) {
            // ClearHistoryTo alters the vector this loop walks, so the method must return straight
            // afterwards. The match is by scene object, as the component passed in need not be the
            // menu itself.
            menus->ClearHistoryTo(*m);
            return;
        }
    }
}

void MenuManager::SaveAllHistory() {
    DropDestroyed();
    savedHistory.clear();
    // Walks from the top, so a history of [H, A, B] is saved as [B, A, H].
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if ((*it)->saveHistory && (*it)->restoreOnStartMenu) {
            savedHistory.push_back(*it);
        }
    }
}

void MenuManager::RestoreHistory() {
    DropDestroyed();
    if (savedHistory.empty()) {
        return;
    }
    while (!history_.empty()) {
        engine::Ref<MenuBase> top = history_.back();
        history_.pop_back();
        top->Close();
    }
    // Open calls DropDestroyed, which can erase from savedHistory, so the loop runs over a copy.
    // Reading it backwards reopens the bottom screen first, and each goes through the usual rules
    // of Open. The saved list itself is not cleared here.
    const std::vector<engine::Ref<MenuBase>> saved = savedHistory;
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        if (*it) {
            Open(**it, true, false);
        }
    }
}

void MenuManager::Initialize() {
    if (home) {
        Open(*home, false, false);
    }
    // Hidden after the open, since ShowControls may just have shown it for home.
    Show(backButton, false);
}

void MenuManager::EnableNavigation(bool enable) {
    Show(homeButton, enable);
    Show(backButton, enable);
}

void MenuManager::BlockPanel(bool block) {
    Show(blockingPanel, block);
}

void MenuManager::ConfirmQuit() {
    // Open refuses while the top screen is blocking, so the flags must go first; they are not set
    // again afterwards.
    for (MenuBase* menu : engine::FindObjectsOfType<MenuBase>()) {
        menu->blocking = false;
    }
    if (quitGameMenu) {
        Open(*quitGameMenu);
    }
}

void MenuManager::ShowHelpPanel() {
    if (MenuBase* top = GetCurrentMenu()) {
        top->ShowHelpPanel();
    }
}

}  // namespace Tarsel
