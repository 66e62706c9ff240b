/*
 * Sets up the filter window's menu behaviour and closes it by way of the menu history, cancelling
 * the filter.
 */
#include "competition/MenuFilter.h"

#include "competition/TournamentFilter.h"
#include "engine/core/Log.h"
#include "platform/MenuManager.h"

namespace Tarsel {

MenuFilter::MenuFilter() {
    closePrevious = true;
    saveHistory = true;
    restoreOnStartMenu = true;
    enableBack = true;
    enableSettings = true;
    scoreTypeForMusic = ScoreType::None;
}

void MenuFilter::Close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    engine::Log::Info("MenuFilter close");
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && tournamentMenu) {
        // Runs with closing_ set, so a nested Close returns at once.
        menus->ClearHistoryTo(*tournamentMenu);
    }
    if (filter) {
        filter->Cancel();
    }
    MenuBase::Close();
    // Cleared last, so the menu can close again later.
    closing_ = false;
}

}  // namespace Tarsel
