/*
 * Drives the equipment panel in the menu and in a round. Most changes end in _update, which copies
 * the currency balances from the player record to the counters and, in a round, also refreshes the
 * store button and the club lists. Initialize and InGameStore switch the same pair of selector
 * groups, so whichever ran last decides which group is visible.
 */
#include "account/InventoryPanel.h"

#include <array>
#include <utility>

#include "account/ClubLevels.h"
#include "account/DropClubs.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/ResourceLoader.h"
#include "engine/core/SceneObject.h"
#include "platform/NumberAnimation.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void Show(const engine::Ref<NumberAnimation>& counter, int value, bool animate) {
    if (counter) {
        counter->SetValue(value, animate);
    }
}

}  // namespace

void InventoryPanel::OnEnable() {
    GolfManager* gm = GolfManager::instance();
    // In a round the panel catches up with the record as soon as it is enabled, without counter
    // animation; in the main menu enabling it changes nothing.
    if (gm != nullptr && !gm->mainMenu) {
        _update(false);
    }
}

void InventoryPanel::Initialize() {
    GolfManager* gm = GolfManager::instance();
    // A missing manager counts as the main menu, so the store selectors are shown.
    const bool menu = gm == nullptr || gm->mainMenu;
    SetActive(storeClubSelectors, menu);
    SetActive(inventoryClubSelectors, !menu);
}

void InventoryPanel::InGameStore(bool active) {
    if (GolfManager* gm = GolfManager::instance(); active && gm != nullptr) {
        // The store opens on the tab of the club type the round is played with.
        const engine::Ref<engine::Toggle>* tab = nullptr;
        // The round may hold a target-shot type, so it is mapped to its course family before a tab
        // is picked. A type outside the four cases leaves the tabs as they are.
        switch (PlayerData::ZelkToClassic(gm->clubType)) {
            case ClubType::ClassicWood:
                tab = &toggleWood;
                break;
            case ClubType::ClassicIron:
                tab = &toggleIron;
                break;
            case ClubType::ClassicPitch:
                tab = &togglePitch;
                break;
            case ClubType::ClassicPutt:
                tab = &togglePutt;
                break;
            default:
                break;
        }
        // `tab` points at a member reference, so the pointer tells whether a case matched and the
        // reference whether that toggle is assigned.
        if (tab != nullptr && *tab) {
            (*tab)->SetIsOn(true);
        }
    }
    SetActive(storeClubSelectors, active);
    SetActive(inventoryClubSelectors, !active);
}

void InventoryPanel::ForceBestClub(const std::string& type) {
    PlayerManager* players = PlayerManager::instance();
    if (players != nullptr) {
        PlayerData& pd = players->GetPlayerData();
        if (type.empty()) {
            // The wood last, so that the round starts with it in hand.
            static constexpr std::array<std::pair<ClubType, const char*>, 4> kDefaults{{
                {ClubType::ClassicPutt, "BasicPutt"},
                {ClubType::ClassicPitch, "PW"},
                {ClubType::ClassicIron, "Iron7"},
                {ClubType::ClassicWood, "Drive"},
            }};
            for (const auto& [course, level] : kDefaults) {
                pd.Equip(pd.GetBestClub(course, level), false, false);
            }
        } else if (const auto zelk = EnumByExactName<ClubType>(type);
                   zelk && static_cast<int>(*zelk) < static_cast<int>(ClubType::ClassicWood)) {
            // Indexed by enumerator value, so the order must follow the target-shot types: value 1
            // takes "Iron7". The condition above bounds the index by ClassicWood, hence a new type
            // placed before it needs an entry here too. Course names and unknown names equip
            // nothing.
            static constexpr std::array<const char*, 4> kLevels{"Drive", "Iron7", "PW",
                                                                "BasicPutt"};
            pd.Equip(pd.GetBestClub(PlayerData::ZelkToClassic(*zelk),
                                    kLevels[static_cast<std::size_t>(*zelk)]),
                     false, true);
        }
    }
    // Runs whatever was equipped, so counters and lists match the record afterwards.
    _update(true);
}

void InventoryPanel::_update(bool animate) {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        return;
    }
    const PlayerData& pd = players->GetPlayerData();
    // Counters come first because they are needed in the main menu too, where the function returns
    // before touching the button and the lists.
    Show(numRuvazo, pd.Ruvazo, animate);
    Show(numBucks, pd.Bucks, animate);
    Show(numZelkFees, pd.ZelkFees, animate);
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->mainMenu) {
        return;
    }
    // Where the resource settings do not offer the store, its button keeps its state.
    if (const ResourceLoader* resources = ResourceLoader::instance();
        resources != nullptr && resources->showStore) {
        SetActive(btnStore, gm->IsDrivingRange() || gm->IsPractice());
    }
    for (const auto& drop : dropClubsClassic) {
        if (drop) {
            drop->UpdateList();
        }
    }
}

// Lighter than _update: it refreshes the info texts and panels without re-reading balances or
// deciding which entries are visible.
void InventoryPanel::UpdateLabels() {
    for (const auto& drop : dropClubsClassic) {
        if (drop) {
            drop->UpdateLabels();
        }
    }
}

}  // namespace Tarsel
