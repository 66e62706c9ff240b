/*
 * Shows, for one club type, prices on the clubs the player lacks and check marks on the owned
 * ones. UpdatePanel reads the player's clubs and hands each slot to enableItem.
 */
#include "account/MenuStoreClubs.h"

#include <cstddef>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/Transform.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

bool InGame() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && !gm->mainMenu;
}

void ShowChild(const engine::Ref<engine::SceneObject>& parent, int index, bool shown) {
    if (parent && index >= 0 && index < parent->transform().childCount()) {
        parent->transform().GetChild(index)->gameObject().SetActive(shown);
    }
}

}  // namespace

void MenuStoreClubs::Open() {
    // Set before the base opens the menu, so that the base already sees the flag; Close turns it
    // back on.
    if (InGame()) {
        saveHistory = false;
    }
    MenuStoreBase::Open();
}

void MenuStoreClubs::Close() {
    if (InGame()) {
        saveHistory = true;
    }
    MenuStoreBase::Close();
}

void MenuStoreClubs::UpdatePanel() {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        return;
    }
    const auto clubs = players->GetPlayerData().GetClubs(type);
    if (!clubs) {
        return;
    }
    for (std::size_t i = 0; i < clubs->size(); ++i) {
        // A filled slot is an owned club: if slot 3 is empty, child 3 of both price parents is
        // shown and child 3 of checkMarks is hidden.
        enableItem(static_cast<int>(i), !(*clubs)[i].has_value());
    }
}

void MenuStoreClubs::enableItem(int id, bool enable) {
    ShowChild(ruvazo, id, enable);
    ShowChild(bucks, id, enable);
    ShowChild(checkMarks, id, !enable);
}

}  // namespace Tarsel
