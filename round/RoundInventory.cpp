/*
 * Prepares the inventory panel and the club selector that the manager refers to. Each function
 * does nothing when its reference is unset, so callers need no check.
 */
#include "round/RoundInventory.h"

#include "account/ClubSelector.h"
#include "account/InventoryPanel.h"
#include "round/GolfManager.h"

namespace Tarsel::RoundInventory {

void StartPanel(GolfManager& gm, const std::string& type) {
    if (!gm.inventoryPanel) {
        return;
    }
    gm.inventoryPanel->Initialize();
    gm.inventoryPanel->ForceBestClub(type);
    gm.inventoryPanel->UpdatePanel();
}

void SetClubSelected(GolfManager& gm, bool selected) {
    if (gm.clubSelector) {
        gm.clubSelector->clubSelected = selected;
    }
}

}  // namespace Tarsel::RoundInventory
