/*
 * Requests pages of the ranking and passes them to the sortable table base, which receives
 * failures too. Each answer also carries the local player's place, which is kept in
 * _playerPosition for the label and for the jump to his row.
 */
#include "competition/UlvarClassificationSortableTable.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

void SetLabel(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

// The base call comes first, because lastRequest() is read after it. That request is captured and
// handed back to OnDataLoaded with the answer it belongs to.
void UlvarClassificationSortableTable::LoadData(const std::string& order, int page) {
    SortableTableBase::LoadData(order, page);
    const PageRequest request = lastRequest();
    PlayerManager* players = PlayerManager::instance();
    const PlayerData* player = players != nullptr ? &players->GetPlayerData() : nullptr;
    SetLabel(txtPlayer, player != nullptr ? player->Nick : std::string());
    engine::Ref<UlvarClassificationSortableTable> self(this);
    // The federation ranking has one order: the order is not sent.
    ClassificationDB::GetUlvarRankingAllDataSortable(
        player != nullptr ? player->Userid : std::string(), GetPageOffset(request.page),
        [self, request](const Response& response, const UlvarRankingList& list) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                // Place 0 means "not known": the label shows a dash and OnFindPlayerClicked does
                // nothing.
                self->_playerPosition = 0;
                SetLabel(self->txtPosition, "-");
                self->OnDataLoaded(request, false, 0, {}, 0);
                return;
            }
            engine::Log::Warning("Player position: " + std::to_string(list.playerPos));
            self->_playerPosition = list.playerPos;
            SetLabel(self->txtPosition,
                     list.playerPos > 0 ? std::to_string(list.playerPos) : std::string("-"));
            self->OnDataLoaded(request, true, list.numPlayers, list.rows, list.cachedOffset);
        });
}

// Ignored while a page is loading or when the place is unknown. Places count from 1 and FindRow is
// given an index from 0, so place 12 asks for row 11.
void UlvarClassificationSortableTable::OnFindPlayerClicked() {
    engine::Log::Warning("Go to position " + std::to_string(_playerPosition));
    if (loading || _playerPosition <= 0) {
        return;
    }
    FindRow(_playerPosition - 1);
}

}  // namespace Tarsel
