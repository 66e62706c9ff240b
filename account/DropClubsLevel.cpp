/*
 * Shows the club sets owned at one level and equips the one chosen. UpdateList takes the level
 * from the first entry, then matches the player's clubs to entries by set name; Equip stores the
 * choice, refreshes the list, closes it and lets the controller be selected again.
 */
#include "account/DropClubsLevel.h"

#include <sstream>

#include "account/DropClubsInfo.h"
#include "account/Item.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "round/GolfManager.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

void DropClubsLevel::UpdateList() {
    const DropClubsInfoRange* first = !selectable.empty() && selectable.front()
                                          ? selectable.front()->GetComponent<DropClubsInfoRange>()
                                          : nullptr;
    // Without a first entry that has range info, the level from an earlier call stays in force.
    if (first != nullptr) {
        _level = first->level;
    }
    PlayerManager* players = PlayerManager::instance();
    if (players != nullptr) {
        for (const auto& [club, set] : players->GetPlayerData().GetClassicClubDictionary(type)) {
            if (club.level != _level) {
                continue;
            }
            for (const auto& entry : selectable) {
                const DropClubsInfoRange* range =
                    entry ? entry->GetComponent<DropClubsInfoRange>() : nullptr;
                if (range != nullptr && range->level2 == club.level2) {
                    // Entries are only switched on here; one that is already active stays so even
                    // if no club matches it.
                    entry->SetActive(true);
                }
            }
        }
    }
    if (buyMore) {
        buyMore->SetActive(false);
    }
}

void DropClubsLevel::Equip(const std::string& item) {
    std::istringstream words(item);
    std::string typeName;
    std::string level;
    std::string set;
    // Extraction skips repeated blanks, and a missing word leaves its string empty: "ClassicWood
    // Drive" gives an empty set, while a lone type name fails the level check.
    words >> typeName >> level >> set;
    if (level.empty()) {
        engine::Log::Warning("DropClubsLevel: '" + item + "' names no club");
        return;
    }
    if (PlayerManager* players = PlayerManager::instance()) {
        players->GetPlayerData().Equip(Item(typeName, level, set, ""), true, false);
    }
    UpdateList();
    if (itemsList) {
        itemsList->SetActive(false);
    }
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->controller) {
        gm->controller->SelectController();
    }
}

}  // namespace Tarsel
