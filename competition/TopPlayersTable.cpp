/*
 * Loads pages of the top players and shows the asking player's own place beside them. LoadData
 * sends the request through RecordsDB and OnLoaded passes the answer to the base table, together
 * with the request it belongs to. A change of range or of the friends filter starts again at page
 * 0 in the current order. The place kept in playerPosition counts from 1, with 0 for none, and
 * also serves the search for the player's row.
 */
#include "competition/TopPlayersTable.h"

#include <algorithm>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/RecordsDB.h"
#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

void SetLabel(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// These are the names OnShowRangeClicked accepts as well, so both have to change together.
const char* RangeName(TopPlayersTable::DateRange range) {
    return range == TopPlayersTable::DateRange::all ? "all" : "week";
}

}  // namespace

void TopPlayersTable::LoadData(const std::string& order, int page) {
    SortableTableBase::LoadData(order, page);
    const PageRequest request = lastRequest();
    SetLabel(txtRange, LocalizationManager::TranslateText("VANTOR BRINDLE") + " - " +
                           LocalizationManager::TranslateText(
                               range == DateRange::week ? "THIS WEEK" : "ALL TIME"));
    // Cleared at once, so the dates of an earlier week don't stand beside a new request.
    SetLabel(txtDateFrom, "");
    SetLabel(txtDateTo, "");
    PlayerManager* players = PlayerManager::instance();
    const PlayerData* player = players != nullptr ? &players->GetPlayerData() : nullptr;
    SetLabel(txtPlayer, player != nullptr ? player->Nick : std::string());
    engine::Ref<TopPlayersTable> self(this);
    // Kept with the request because the range can change before the answer comes; the dates must
    // follow the range that was asked for.
    const DateRange asked = range;
    RecordsDB::GetTopPlayers(
        player != nullptr ? player->Userid : std::string(), request.order,
        GetPageOffset(request.page), RangeName(asked), friendsOnly,
        [self, request, asked](const Response& response, const RecordsListData& list) {
            if (self) {
                self->OnLoaded(request, asked, response, list);
            }
        });
}

void TopPlayersTable::OnLoaded(const PageRequest& request, DateRange asked,
                               const Response& response, const RecordsListData& list) {
    // A failure is still reported to the base table, as an empty result. The place held before
    // stays.
    if (!response.IsOk()) {
        OnDataLoaded(request, false, 0, {}, 0);
        return;
    }
    PlayerManager* players = PlayerManager::instance();
    const std::string userid = players != nullptr ? players->GetPlayerData().Userid : "";
    int rowCount = list.numRows;
    // Among friends the place is counted from the rows received, so a player in the third row is
    // 3, and the row count is the size of that list. Otherwise the service gives both.
    if (friendsOnly) {
        playerPosition = GetPlayerPosition(userid, list.rows);
        rowCount = static_cast<int>(list.rows.size());
    } else {
        playerPosition = list.player;
    }
    // With the limit at 1000, place 1000 shows "1000", 1001 shows ">1000" and 0 shows "-".
    if (playerPosition > playersLimit) {
        SetLabel(txtPosition, ">" + std::to_string(playersLimit));
    } else {
        SetLabel(txtPosition, playerPosition > 0 ? std::to_string(playerPosition) : "-");
    }
    SetLabel(txtDateFrom, "");
    SetLabel(txtDateTo, "");
    if (asked == DateRange::week) {
        const std::string gmt = LocalizationManager::TranslateText("GMT");
        SetLabel(txtDateFrom,
                 LocalizationManager::TranslateText("From:") + " " + list.from + " " + gmt);
        SetLabel(txtDateTo, LocalizationManager::TranslateText("To:") + " " + list.to + " " + gmt);
    }
    // The limit caps the row count as well: 2500 players are reported as 1000, which keeps places
    // beyond it off the table.
    OnDataLoaded(request, true, std::min(playersLimit, rowCount), list.rows, list.cachedOffset);
}

void TopPlayersTable::OnShowRangeClicked(const std::string& rangeName) {
    DateRange chosen = range;
    if (rangeName == "all") {
        chosen = DateRange::all;
    } else if (rangeName == "week") {
        chosen = DateRange::week;
    } else {
        engine::Log::Warning("TopPlayersTable: no range \"" + rangeName + "\"");
        return;
    }
    // Choosing the range already shown sends no new request.
    if (chosen != range) {
        range = chosen;
        LoadData(currentOrder, 0);
    }
}

void TopPlayersTable::OnFriendsOnlyClicked(bool checked) {
    friendsOnly = checked;
    LoadData(currentOrder, 0);
}

void TopPlayersTable::OnFindPlayerClicked() {
    engine::Log::Warning("Go to position " + std::to_string(playerPosition));
    if (loading) {
        return;
    }
    // FindRow is given an index from 0, so place 1 becomes 0 and place 1000 becomes 999. A player
    // without a place, or beyond the limit, has no row to go to.
    if (playerPosition >= 1 && playerPosition <= playersLimit) {
        FindRow(playerPosition - 1);
    }
}

int TopPlayersTable::GetPlayerPosition(const std::string& player,
                                       const std::vector<RecordsRowData>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first match wins if an id occurs twice.
        if (rows[i].player == player) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace Tarsel
