/*
 * Picks the home screen for the scene, has the menu manager open it on an emptied stack, then
 * initialises the screens.
 */
#include "platform/MenuInitializer.h"

#include "engine/core/SceneObject.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "round/GolfManager.h"

namespace Tarsel {

void MenuInitializer::Setup() {
    GolfManager* gm = GolfManager::instance();
    // Without a GolfManager the scene counts as the menu.
    const bool inMenu = gm == nullptr || gm->mainMenu;
    MenuManager* menus = GetComponent<MenuManager>();
    if (menus != nullptr) {
        menus->ClearHistory(0);
        // Must precede Initialize, which opens whatever home is set.
        menus->home = inMenu ? mainHome : playHome;
        menus->Initialize();
    }
    if (MenuBase* home = inMenu ? mainHome.get() : playHome.get()) {
        home->Initialize();
    }
    for (const auto& menu : initializeMenus) {
        if (menu) {
            menu->Initialize();
        }
    }
    if (mainOptions) {
        mainOptions->SetActive(inMenu);
    }
}

}  // namespace Tarsel
