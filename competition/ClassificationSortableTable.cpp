#include "competition/ClassificationSortableTable.h"

#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "competition/ClassificationLists.h"
#include "competition/ClassificationMenu.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

void SetLabel(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

std::string PlaceText(int place) {
    return place > 0 ? std::to_string(place) : "-";
}

}  // namespace

void ClassificationSortableTable::LoadData(const std::string& order, int page) {
    SortableTableBase::LoadData(order, page);
    const PageRequest request = lastRequest();
    PlayerManager* players = PlayerManager::instance();
    const std::string nick = players != nullptr ? players->GetPlayerData().Nick : std::string();
    SetLabel(txtPlayer, nick);
    const int board = classificationMenu ? classificationMenu->tournamentClassificationId : 0;
    if (board == 0) {
        // No tournament: the empty ranking, nothing to ask.
        _playerPosition = 0;
        SetLabel(txtPosition, "-");
        OnDataLoaded(request, true, 0, {}, 0);
        return;
    }
    engine::Ref<ClassificationSortableTable> self(this);
    ClassificationDB::GetAllDataSortable(
        nick, board, request.order, GetPageOffset(request.page),
        [self, request](const Response& response, const ClassificationList& list) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                self->OnDataLoaded(request, false, 0, {}, 0);
                return;
            }
            if (list.rows.empty()) {
                engine::Log::Warning("No one has played yet");
                self->_playerPosition = 0;
                SetLabel(self->txtPosition, "-");
                self->OnDataLoaded(request, true, list.numPlayers, {}, list.cachedOffset);
                return;
            }
            self->_playerPosition = list.playerPos;
            SetLabel(self->txtPosition, PlaceText(list.playerPos));
            // The distance boards' titles and units come with the tournament record.
            self->OnDataLoaded(request, true, list.numPlayers, list.rows, list.cachedOffset);
        });
}

void ClassificationSortableTable::OnFindPlayerClicked() {
    engine::Log::Warning("Go to position " + std::to_string(_playerPosition));
    if (loading) {
        return;
    }
    if (_playerPosition > 0) {
        FindRow(_playerPosition - 1);
    }
}

}  // namespace Tarsel
