/*
 * Holds the steps that the tournament ranking screens have in common: checking a tournament's
 * reply, filling heads and labels, wiring the rewards button, placing rows and opening message
 * screens. The functions keep no state of their own and work on the references passed in. Most
 * accept an unset reference and skip that part, so a screen need not have every widget.
 */
#include "competition/RankingScreen.h"

#include "account/PlayerDB.h"
#include "account/PlayerManager.h"
#include "competition/TournamentData.h"
#include "competition/TournamentDates.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewardsTable.h"
#include "core/AuxiliarDB.h"
#include "core/Response.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "round/GameCodes.h"
#include "round/GolfLoader.h"

namespace Tarsel::RankingScreen {

bool TradeShowEdition() {
    GolfLoader* loader = GolfLoader::instance();
    return loader != nullptr && loader->version == GameVersion::DravelShow;
}

void LockForTradeShow(MenuBase& menu, bool tournamentPlayed) {
    // Both conditions must hold; a ranking opened from elsewhere keeps its back button even in the
    // trade show edition.
    if (!tournamentPlayed || !TradeShowEdition()) {
        return;
    }
    menu.enableBack = false;
    menu.blocking = true;
    // A preference that was never stored reads as kNoDevice, so it is treated like a stored "None"
    // and nobody is logged out.
    const std::string device =
        engine::World::Current().prefs().GetString(kDevicePreference, kNoDevice);
    if (device != kNoDevice) {
        PlayerDB::Logout(device);
    }
}

std::string DatesText(const std::string& startDate, const std::string& endDate) {
    return TournamentDates::Display(startDate) + " - " + TournamentDates::Display(endDate);
}

// An OK reply alone is not enough: one whose record has id 0 counts as no tournament.
bool HasTournament(const Response& response, const TournamentData& data) {
    return response.IsOk() && data.id != 0;
}

// Also serves replies that are OK but carry no tournament, which are logged as "no such
// tournament" instead of with the response's message. The error is logged even when there is no
// screen to open.
void ShowMaintenance(const engine::Ref<MenuMessage>& messageScreen, const Response& response) {
    engine::Log::Warning("Cannot connect to the database");
    if (messageScreen) {
        messageScreen->SetMessage(AuxiliarDB::MaintenanceMsg());
    }
    AuxiliarDB::LogError("Classification.GetTournamentData", "Classification_GetTournamentData1",
                         response.IsOk() ? "no such tournament" : response.message,
                         response.details);
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && messageScreen) {
        menus->Open(*messageScreen);
    }
}

void ReleaseTournamentMenu(const engine::Ref<TournamentMenu>& tournamentMenu) {
    if (tournamentMenu) {
        tournamentMenu->blocking = false;
    }
}

void BindRewardsButton(const engine::Ref<engine::SceneObject>& btnInfo,
                       const engine::Ref<TournamentMenu>& tournamentMenu,
                       const engine::Ref<TournamentRewardsTable>& rewardsTable,
                       const TournamentData& data) {
    if (!btnInfo) {
        return;
    }
    if (auto* button = btnInfo->GetComponent<engine::Button>()) {
        // The button is bound again for each tournament shown. Without this, one click would also
        // open the reward scales of the tournaments bound before.
        button->onClick.RemoveAllListeners();
        // Captures a copy of the tournament, since the click can come long after the caller's
        // record is gone.
        button->onClick.AddListener([tournamentMenu, rewardsTable, data] {
            if (tournamentMenu) {
                tournamentMenu->ToggleInBackground(true);
            }
            if (rewardsTable) {
                rewardsTable->OpenRewardsTable(data);
            }
        });
    }
    btnInfo->SetActive(data.rewardNum != 0);
}

bool PlayerRegistered() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr && players->IsRegistered();
}

void ShowRegisterMessage(const engine::Ref<MenuBase>& accountRequired,
                         const engine::Ref<engine::RichText>& text) {
    SetText(text, kRegisterMessage);
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && accountRequired) {
        menus->Open(*accountRequired);
    }
}

void MoveTitle(const engine::Ref<engine::RichText>& title, float x) {
    if (title) {
        engine::Transform& t = title->transform();
        // Only x changes; y and z are written back as they were.
        const engine::Vector3 p = t.localPosition();
        t.SetLocalPosition(engine::Vector3(x, p.y, p.z));
    }
}

// An unset label is skipped, so callers needn't check it first.
void SetText(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// MakeRows calls this with y falling by one row height per row: with ClassificationTable's
// constants, row 2 lands at 74 - 2 * 37.26 = -0.52. The parent must be the transform that those
// local coordinates are meant for.
engine::SceneObject& PlaceRow(engine::SceneObject& rowTemplate, engine::Transform& parent, float x,
                              float y) {
    engine::SceneObject& copy = engine::Instantiate(rowTemplate, parent);
    copy.transform().SetLocalPosition(engine::Vector3(x, y, 0.0f));
    copy.transform().SetLocalRotation(engine::Quaternion::identity());
    copy.transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // Lets a template that is kept inactive still give visible rows.
    copy.SetActive(true);
    return copy;
}

// Place 3 gives "3"; 0 and negative places give "-".
std::string PlaceText(int place) {
    return place > 0 ? std::to_string(place) : "-";
}

}  // namespace Tarsel::RankingScreen
