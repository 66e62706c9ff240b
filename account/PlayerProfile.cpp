/*
 * Fills the profile screen from three replies. The records come first; once accepted they fill
 * most labels, start the requests for the ranking position and the competitions won, and open the
 * screen. Each reply is checked against `player_`, so a late one cannot write into another
 * player's profile. Each request clears its own loaded flag, and the loading icon goes when all
 * three flags are set.
 */
#include "account/PlayerProfile.h"

#include <cmath>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "competition/RecordsDB.h"
#include "competition/RecordsData.h"
#include "core/AuxiliarDB.h"
#include "core/LocalizationManager.h"
#include "core/Response.h"
#include "core/UnitSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/RetryMessage.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

namespace {

// An unset label is skipped, so a screen may leave out some of the texts.
void Show(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void PlayerProfile::OpenLocalPlayerProfile() {
    PlayerManager* players = PlayerManager::instance();
    // Without a player manager the id is empty, and the achievements button is hidden whatever the
    // id.
    OpenPlayerProfile(players != nullptr ? players->GetPlayerData().Userid : std::string());
}

void PlayerProfile::OpenPlayerProfile(const std::string& player) {
    PlayerManager* players = PlayerManager::instance();
    SetActive(btnAchievements, players != nullptr && player == players->GetPlayerData().Userid);
    // Set before the request, because OnRecords compares the reply with it. After opening A and
    // then B, A's reply finds B here and is dropped.
    player_ = player;
    _statsLoaded = false;
    engine::Ref<PlayerProfile> self(this);
    RecordsDB::GetPlayer(player, "all",
                         [self, player](const Response& response, const RecordsData& records) {
                             if (self) {
                                 self->OnRecords(player, response, records);
                             }
                         });
}

void PlayerProfile::OnRecords(const std::string& player, const Response& response,
                              const RecordsData& records) {
    if (player != player_) {
        return;
    }
    if (!response.IsOk()) {
        AuxiliarDB::LogError("PlayerProfile.GetPlayerData", "PlayerProfile_GetPlayerData1",
                             response.message, response.details);
        ClubHouseManager* clubHouse = ClubHouseManager::instance();
        if (clubHouse != nullptr && clubHouse->retryMessage) {
            engine::Ref<PlayerProfile> self(this);
            // The first callback starts the whole load again for the same player, the second goes
            // back one menu. The message may outlive this screen, hence the reference and its
            // test.
            clubHouse->retryMessage->ShowMessage(
                [self, player] {
                    if (self) {
                        self->OpenPlayerProfile(player);
                    }
                },
                [] {
                    if (MenuManager* menus = MenuManager::main()) {
                        menus->Back();
                    }
                });
        }
        return;
    }
    // Set before LoadPlayerData, which starts the other two requests: CheckLoaded needs this flag
    // when their replies come.
    _statsLoaded = true;
    LoadPlayerData(records);
}

void PlayerProfile::LoadPlayerData(const RecordsData& records) {
    // From here on the id in the reply identifies the profile; the next two requests use the same
    // id, so their replies pass the comparison.
    player_ = records.userid;
    Show(txtPlayerName, records.nick);
    Show(txtHandicap, PlayerData::FormatHandicap(records.handicap));
    // Switched on before the requests start, so a reply that comes at once cannot have its hiding
    // of the icon undone here.
    _loading = true;
    SetActive(loadingIcon, true);
    GetUlvarPosition(records.userid);
    GetTournamentsWon(records.userid);
    SetRecords(records);
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
}

void PlayerProfile::GetUlvarPosition(const std::string& userid) {
    // Cleared for each request, or the flag of the profile shown before would let CheckLoaded hide
    // the icon too early.
    _ulvarLoaded = false;
    engine::Ref<PlayerProfile> self(this);
    ClassificationDB::GetUlvarPlayerPosition(
        userid, [self, userid](const Response& response, int position) {
            if (self) {
                self->OnUlvarPosition(userid, response, position);
            }
        });
}

void PlayerProfile::GetTournamentsWon(const std::string& userid) {
    _tournamentsLoaded = false;
    engine::Ref<PlayerProfile> self(this);
    ClassificationDB::GetCompetitionsWon(userid, [self, userid](const Response& response, int won) {
        if (self) {
            self->OnTournamentsWon(userid, response, won);
        }
    });
}

void PlayerProfile::OnUlvarPosition(const std::string& userid, const Response& response,
                                    int position) {
    // Tested before the response, so an outdated failure is not logged either.
    if (userid != player_) {
        return;
    }
    if (!response.IsOk()) {
        AuxiliarDB::LogError("PlayerProfile.GetUlvarPlayerPosition",
                             "PlayerProfile_GetUlvarPlayerPosition", response.message,
                             response.details);
        return;
    }
    // Position 0 stands for no ranking and shows the translated "N/A"; position 12 shows "12".
    Show(txtUlvarPosition,
         position != 0 ? std::to_string(position) : LocalizationManager::TranslateText("N/A"));
    _ulvarLoaded = true;
    CheckLoaded();
}

void PlayerProfile::OnTournamentsWon(const std::string& userid, const Response& response, int won) {
    if (userid != player_) {
        return;
    }
    if (!response.IsOk()) {
        AuxiliarDB::LogError("PlayerProfile.GetCompetitionsWon", "PlayerProfile_GetCompetitionsWon",
                             response.message, response.details);
        return;
    }
    // Zero is a real count here and shows as "0", unlike a ranking position of 0.
    Show(txtTournamentsWon, std::to_string(won));
    _tournamentsLoaded = true;
    CheckLoaded();
}

void PlayerProfile::SetRecords(const RecordsData& records) {
    // Rounded to the nearest whole unit after the conversion, halves away from zero: 152.4 shows
    // 152 and 152.5 shows 153.
    const long distance =
        std::lround(UnitSystem::FromSystemDistanceUnits(static_cast<float>(records.distance)));
    // The order must match the labels in `txtRecords`: bogey is 0, distance 6 and ace 9.
    // Reordering one side alone puts numbers under the wrong labels.
    const std::array<std::string, kRecords> texts = {
        std::to_string(records.bogey),     std::to_string(records.par),
        std::to_string(records.birdie),    std::to_string(records.eagle),
        std::to_string(records.albatross), std::to_string(records.condor),
        std::to_string(distance),          std::to_string(records.wins),
        std::to_string(records.losses),    std::to_string(records.ace)};
    for (std::size_t i = 0; i < kRecords; ++i) {
        Show(txtRecords[i], texts[i]);
    }
}

// Called after each of the two counts, which may arrive in either order; the later one finds every
// flag set and hides the icon.
void PlayerProfile::CheckLoaded() {
    if (_statsLoaded && _ulvarLoaded && _tournamentsLoaded) {
        _loading = false;
        SetActive(loadingIcon, false);
    }
}

void PlayerProfile::ClosePreviousMenuAndOpen() {
    if (MenuManager* menus = MenuManager::main()) {
        menus->ClosePreviousAndOpen(*this);
    }
}

}  // namespace Tarsel
