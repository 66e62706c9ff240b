/*
 * Brings the club-set store's buttons and labels in line with what the player owns and has
 * equipped. Open refreshes the panel after the base has opened, and UpdatePanel can be run again
 * at any time because it derives the whole state anew.
 */
#include "account/MenuStoreClubsNew.h"

#include <string>

#include "account/Item.h"
#include "account/PlayerInventory.h"
#include "account/PlayerManager.h"

namespace Tarsel {

namespace {

void Shown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) {
        button->gameObject().SetActive(shown);
    }
}

}  // namespace

void MenuStoreClubsNew::Open() {
    MenuStoreBase::Open();
    UpdatePanel();
}

void MenuStoreClubsNew::UpdatePanel() {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        return;
    }
    const PlayerInventory& inventory = players->GetPlayerData().Inventory;
    if (txtHandicapVeltro) {
        txtHandicapVeltro->SetText("40");
    }
    if (txtHandicapQuorvel) {
        txtHandicapQuorvel->SetText("20");
    }
    struct Set {
        const char* name;
        engine::Ref<engine::Button>& equip;
        engine::Ref<SetTextLocalizationComponent>& label;
        // A pointer, unlike the references above, so that it can be null for the sets that have no
        // buy button here.
        engine::Ref<engine::Button>* buy;
    };
    const Set sets[] = {
        {"Basic", buttonEquipBasic, textEquipBasic, nullptr},
        {"Veltro", buttonEquipVeltro, textEquipVeltro, nullptr},
        {"Quorvel", buttonEquipQuorvel, textEquipQuorvel, nullptr},
        {"Skellan", buttonEquipSkellan, textEquipSkellan, &buttonSkellan},
        {"Orvind", buttonEquipOrvind, textEquipOrvind, &buttonOrvind},
        {"Marlock", buttonEquipMarlock, textEquipMarlock, &buttonMarlock},
    };
    for (const Set& set : sets) {
        // Being equipped affects only whether the button can be pressed and its label; whether it
        // is shown depends on ownership below.
        const bool inUse = PlayerInventory::IsEquippedSet(set.name);
        if (set.equip) {
            set.equip->SetInteractable(!inUse);
        }
        if (set.label) {
            set.label->UpdateText(inUse ? "Equipped" : "Equip");
        }
        // A set is owned once its driver is.
        const bool owned = inventory.IsOwned(Item("ClassicWood", "Drive", set.name, ""));
        // Buy and equip exclude each other: an unowned Skellan shows buttonSkellan alone, an owned
        // one its equip button alone.
        if (set.buy != nullptr) {
            Shown(*set.buy, !owned);
        }
        Shown(set.equip, std::string(set.name) == "Basic" || owned);
    }
}

}  // namespace Tarsel
