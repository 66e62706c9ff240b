/*
 * Runs one drop-down list: Open lays out its rows, UpdateList shows the entries that fit the
 * player's clubs, and Equip turns a chosen entry into the equipped club. The player record is the
 * source of truth, so Equip writes there first and then lets UpdateList read it back. The lists
 * share the inventory panel's activeDrop and activeInfoPanel, through which one list can hide the
 * info panel of another. UpdateList normally ends in UpdateLabels, which refreshes the info panel
 * from the club in hand.
 */
#include "account/DropClubs.h"

#include <cstddef>

#include "account/ClubSelector.h"
#include "account/InventoryPanel.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "round/EventManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/ControllerSelector.h"
#include "shot/PhysicsManager.h"

namespace Tarsel {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Two kinds of absence come back: a null pointer when there is no manager or selector, and a
// pointer to an empty optional when no item is selected. Callers have to test both before reading
// the item.
const std::optional<Item>* ItemInHand() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->clubSelector ? &gm->clubSelector->GetSelectedItem() : nullptr;
}

}  // namespace

void DropClubs::Open() {
    GolfManager* gm = GolfManager::instance();
    // Opening needs both a club type that may be equipped now and a course round or the driving
    // range; otherwise nothing on the panel changes.
    if (gm == nullptr || !PlayerData::CanEquip(type) ||
        !(gm->IsClassic() || gm->IsDrivingRange())) {
        return;
    }
    if (inventoryPanel) {
        SetActive(inventoryPanel->dummyPanel, true);
    }
    // Inactive rows take no space, so the visible ones close up. With height 100, three active
    // rows land at 0, -100 and -200.
    float y = 0.0f;
    for (const auto& row : selectable) {
        if (row && row->activeSelf()) {
            row->transform().SetLocalPosition(engine::Vector3(0.0f, y, 0.0f));
            y -= static_cast<float>(height);
        }
    }
    SetActive(itemsList, true);
    if (inventoryPanel) {
        inventoryPanel->activeDrop = this;
        // The shared info panel may belong to another list, so it is hidden as well as this list's
        // own one below.
        SetActive(inventoryPanel->activeInfoPanel, false);
    }
    SetActive(panelInfo, false);
}

void DropClubs::Close() {
    SetActive(itemsList, false);
    if (inventoryPanel) {
        inventoryPanel->activeDrop = nullptr;
        SetActive(inventoryPanel->dummyPanel, false);
    }
}

void DropClubs::SetHeadPicture(const std::shared_ptr<engine::Texture>& picture) {
    if (selected) {
        if (auto* image = selected->GetComponent<engine::Image>()) {
            image->SetSprite(picture);
        }
    }
}

void DropClubs::UpdateList() {
    PlayerManager* players = PlayerManager::instance();
    GolfManager* gm = GolfManager::instance();
    if (players == nullptr || gm == nullptr) {
        return;
    }
    const PlayerData& pd = players->GetPlayerData();
    const auto clubs = pd.GetClubs(type);
    auto equipped = pd.GetEquippedClub(type);
    // With no course club equipped, the equipped club of the matching target-shot type stands in.
    if (!equipped) {
        equipped = pd.GetEquippedClub(PlayerData::ClubClassicToZelk(type));
    }
    SetActive(arrow, gm->PlayerCanSelectClub());
    const bool putter = type == ClubType::ClassicPutt;
    bool shown = false;
    // On a course the putter list is always shown and the others depend on the green condition.
    // Range practice, or a range with a hole, shows all but the putter; any other mode shows just
    // the list matching the current club type.
    if (gm->IsClassic()) {
        shown = putter || !PlayerData::GreenClubsCondition();
    } else if (gm->IsDrivingRange() && (gm->IsPractice() || gm->hole)) {
        shown = !putter;
    } else {
        shown = PlayerData::ZelkToClassic(gm->clubType) == type;
    }
    gameObject().SetActive(shown);
    const std::optional<Item>* inHand = ItemInHand();
    if ((gm->IsClassic() || gm->IsDrivingRange()) && equipped && clubs) {
        std::string set = engine::World::Current().prefs().GetString("PreferredClubSet", "Basic");
        // Inside a round the game's own club set, if it names one, overrides the player's stored
        // preference.
        if (const GameInfo* game = gm->GetGameInfo();
            !gm->mainMenu && game != nullptr && !game->clubSet.empty()) {
            set = game->clubSet;
        }
        // Cell i and entry i describe the same level and set, and the loop stops at the shorter
        // list. With 3 sets, level position 2 and set position 1 meet at 2 * 3 + 1 = 7.
        for (std::size_t i = 0; i < clubs->size() && i < selectableLevel2.size(); ++i) {
            const auto& cell = (*clubs)[i];
            if (!cell) {
                continue;
            }
            // Type and model are left out of this comparison; the head picture follows level and
            // set alone.
            if (inHand != nullptr && *inHand && (*inHand)->level == cell->level &&
                (*inHand)->level2 == cell->level2 && i < selectedSprites.size()) {
                SetHeadPicture(selectedSprites[i]);
            }
            const auto preferred = pd.GetPreferredClub(type, cell->level, set);
            if (preferred && selectableLevel2[i]) {
                // Of a level's filled cells, just the one equal to the preferred club keeps its
                // entry visible, and its range text is refreshed at that moment. Empty cells leave
                // their entries as they were.
                const bool isPreferred = preferred->SameClub(*cell);
                selectableLevel2[i]->SetActive(isPreferred);
                if (isPreferred) {
                    if (auto* range = selectableLevel2[i]->GetComponent<DropClubsInfoRange>()) {
                        range->UpdateRange();
                    }
                }
            }
        }
    } else if (!(gm->IsClassic() || gm->IsDrivingRange())) {
        // Outside course and range the list is not rebuilt; only the head is kept visible and
        // given its picture. With nothing in hand the return below also skips UpdateLabels.
        SetActive(selected, true);
        if (inHand == nullptr || !*inHand) {
            return;
        }
        // The search runs over all clubs of the type rather than the player's own, and SameClub
        // also compares the type here.
        if (const auto all = PlayerData::GetAllClubs(type)) {
            for (std::size_t i = 0; i < all->size() && i < selectedSprites.size(); ++i) {
                const auto& cell = (*all)[i];
                if (cell && cell->SameClub(**inHand)) {
                    SetHeadPicture(selectedSprites[i]);
                }
            }
        }
    }
    UpdateLabels();
}

void DropClubs::UpdateLabels() {
    if (panelInfo) {
        UpdateInfoPanel();
    }
    const std::optional<Item>* inHand = ItemInHand();
    if (info && inHand != nullptr && *inHand) {
        info->SetInfo((*inHand)->level, (*inHand)->type);
    }
}

// Ends in one of three states: no club selected, which hides the panels and clears the shared
// reference; a club in hand that is not this list's equipped level, which gives way to the panel
// already registered; or a match, which registers this list's panel as the active one.
void DropClubs::UpdateInfoPanel() {
    GolfManager* gm = GolfManager::instance();
    PlayerManager* players = PlayerManager::instance();
    if (gm == nullptr || players == nullptr) {
        return;
    }
    if (!gm->clubSelector || !gm->clubSelector->clubSelected) {
        SetActive(panelInfo, false);
        if (inventoryPanel) {
            SetActive(inventoryPanel->activeInfoPanel, false);
            inventoryPanel->activeInfoPanel = nullptr;
        }
        return;
    }
    const auto equipped = players->GetPlayerData().GetEquippedClub(type);
    const std::optional<Item>& inHand = gm->clubSelector->GetSelectedItem();
    if (!equipped || !inHand || inHand->level != equipped->level) {
        SetActive(panelInfo, false);
        if (inventoryPanel) {
            SetActive(inventoryPanel->activeInfoPanel, true);
        }
        return;
    }
    // The previously active panel is switched off before this one goes on, so two do not overlap.
    // The identity test avoids switching off the very panel about to be shown.
    if (inventoryPanel && inventoryPanel->activeInfoPanel &&
        inventoryPanel->activeInfoPanel.get() != panelInfo.get()) {
        inventoryPanel->activeInfoPanel->SetActive(false);
    }
    SetActive(panelInfo, true);
    PhysicsManager* physics = PhysicsManager::instance();
    SetActive(rlx, physics != nullptr && physics->GetPhysicsVersion() > 0);
    if (inventoryPanel) {
        inventoryPanel->activeInfoPanel = panelInfo;
    }
}

void DropClubs::Equip(const std::string& item) {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        return;
    }
    // Only the first blank splits: "ClassicIron Iron7" gives type "ClassicIron" and level "Iron7",
    // and any later blank stays in the level.
    const std::size_t blank = item.find(' ');
    if (blank == std::string::npos) {
        engine::Log::Warning("DropClubs: '" + item + "' names no club");
        return;
    }
    const std::string typeName = item.substr(0, blank);
    const std::string level = item.substr(blank + 1);
    PlayerData& pd = players->GetPlayerData();
    std::optional<Item> chosen;
    // Wood, Iron and Pitch are ClubType names too, so they are tested first and built directly,
    // with no set or model. Course types go on to the best-club lookup instead.
    if (typeName == "Wood" || typeName == "Iron" || typeName == "Putt" || typeName == "Pitch") {
        chosen = Item(typeName, level, "", "");
    } else if (const auto course = EnumByExactName<ClubType>(typeName)) {
        chosen = pd.GetBestClub(*course, level);
    }
    pd.Equip(chosen, true, false);
    // Has to follow Equip, because the list reads the equipped club back from the player record.
    UpdateList();
    SetActive(itemsList, false);
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->eventManager) {
        // A standard exception from the event handler is logged here, so the controller below is
        // still selected for the new club.
        try {
            gm->eventManager->OnClubSelected();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("OnClubSelected. Comments error: ") + e.what());
        }
    }
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->controller) {
        gm->controller->SelectController();
    }
}

}  // namespace Tarsel
