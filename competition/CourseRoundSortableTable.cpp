/*
 * Loads one page of a course-round board through a chain of callbacks: the player's pending data
 * first, then the rows, then the hole list if the subclass asks for it. The page request travels
 * along the chain, and OnDataLoaded gets it back at the end, on failure as well as on success.
 * Each callback holds a Ref to the table and stops when the table is gone. The player's place is
 * kept from the last answered reply and drives the find button.
 */
#include "competition/CourseRoundSortableTable.h"

#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "competition/RankingScreen.h"
#include "competition/TournamentDB.h"
#include "core/Response.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

namespace {

// Empty when there is no player manager.
std::string LocalNick() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Nick : std::string();
}

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (button) {
        button->gameObject().SetActive(show);
    }
}

}  // namespace

void CourseRoundSortableTable::LoadData(const std::string& order, int page) {
    SortableTableBase::LoadData(order, page);
    // A copy, so that a late reply is still handed back with the request it answers.
    const PageRequest request = lastRequest();
    BeforeLoad();
    frontSet = true;
    SwitchColumnTitles(true);
    RankingScreen::SetText(txtPlayer, LocalNick());
    const int board = Board();
    PlayerManager* players = PlayerManager::instance();
    // Ends the load as failed, with no rows, instead of leaving it unanswered.
    if (players == nullptr) {
        OnDataLoaded(request, false, 0, {}, 0);
        return;
    }
    engine::Ref<CourseRoundSortableTable> self(this);
    // The page is asked only once this update has answered, whatever result it reports.
    players->UpdatePendingData([self, request, board](bool) {
        if (!self) {
            return;
        }
        ClassificationDB::GetAllClassicDataSortable(
            LocalNick(), board, engine::EnumName(self->scoring), request.order,
            self->GetPageOffset(request.page),
            [self, request](const Response& response, const ClassicClassificationList& list) {
                if (self) {
                    self->OnLoaded(request, response, list);
                }
            });
    });
}

void CourseRoundSortableTable::OnLoaded(const PageRequest& request, const Response& response,
                                        const ClassicClassificationList& list) {
    if (!response.IsOk()) {
        OnDataLoaded(request, false, 0, {}, 0);
        return;
    }
    // An empty board is a successful load: the player count and offset are still passed on, while
    // place 0 keeps OnFindPlayerClicked from searching.
    if (list.rows.empty()) {
        engine::Log::Warning("No one has played yet");
        _playerPosition = 0;
        RankingScreen::SetText(txtPosition, "-");
        OnDataLoaded(request, true, list.numPlayers, {}, list.cachedOffset);
        return;
    }
    _playerPosition = list.playerPos;
    RankingScreen::SetText(txtPosition, RankingScreen::PlaceText(list.playerPos));
    OnRowsLoaded(list);
    if (!WantsHoles()) {
        OnDataLoaded(request, true, list.numPlayers, list.rows, list.cachedOffset);
        return;
    }
    // The lambda keeps its own copy of the list, because the rows are shown only after the holes
    // have answered.
    engine::Ref<CourseRoundSortableTable> self(this);
    TournamentDB::GetHolesInfo(
        Board(), 0, [self, request, list](const Response& response, const HolesInfoList& holes) {
            if (!self) {
                return;
            }
            const bool read = response.IsOk();
            if (read) {
                self->holesInfo = holes;
            } else {
                engine::Log::Warning("Ranking: the tournament's holes could not be read");
                // Drops the holes of an earlier load; the rows are still shown without them.
                self->holesInfo = {};
            }
            self->OnHolesLoaded(read);
            self->OnDataLoaded(request, true, list.numPlayers, list.rows, list.cachedOffset);
        });
}

void CourseRoundSortableTable::OnFindPlayerClicked() {
    if (loading) {
        return;
    }
    // Places count from 1 and rows from 0, so place 12 looks for row 11; place 0 has no row.
    if (_playerPosition > 0) {
        FindRow(_playerPosition - 1);
    }
}

void CourseRoundSortableTable::SwitchHoles(bool front) {
    if (loading) {
        return;
    }
    ShowButton(btnNextHoles, front);
    ShowButton(btnPrevHoles, !front);
    frontSet = front;
    OnSwitchHoleSet(front);
}

}  // namespace Tarsel
