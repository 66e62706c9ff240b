/*
 * Feeds the paged ranking table with one window of the board at a time. LoadData asks
 * ClassificationDB for the page, then TournamentDB for the record that tells distances from
 * points, and passes the rows to the base class through OnDataLoaded. Every path reports there,
 * failures and empty boards included, unless the table is gone when a reply arrives. The player's
 * place from the latest non-empty reply is kept for OnFindPlayerClicked.
 */
#include "competition/ClassificationSortableTable.h"

#include <cmath>
#include <cstdint>

#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "competition/ClassificationLists.h"
#include "competition/ClassificationMenu.h"
#include "competition/RankingScreen.h"
#include "competition/TournamentDB.h"
#include "core/LocalizationManager.h"
#include "core/UnitSystem.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "round/GameCodes.h"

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

void ShowTitle(const engine::Ref<engine::RichText>& title, bool shown) {
    if (title) {
        title->gameObject().SetActive(shown);
    }
}

}  // namespace

void ClassificationSortableTable::ConvertDrivingRangePoints(
    std::vector<ClassificationRowData>& rows) {
    for (ClassificationRowData& row : rows) {
        // A row without points has nothing to convert, and its total is left alone too.
        if (row.ranking.points.empty()) {
            continue;
        }
        // Rounds to the nearest whole unit, so a converted 251.6 is shown as 252 in both fields. A
        // second pass over the same rows would convert them twice, so each loaded list must go
        // through here once.
        const auto shown = static_cast<std::int32_t>(std::lround(
            UnitSystem::FromSystemDistanceUnits(static_cast<float>(row.ranking.points[0]))));
        row.ranking.points[0] = shown;
        row.ranking.total = shown;
    }
}

void ClassificationSortableTable::LoadData(const std::string& order, int page) {
    SortableTableBase::LoadData(order, page);
    // A copy, taken after the base class has recorded this call. The callbacks hand it back to
    // OnDataLoaded, so each answer names the page it was asked for even if another request has
    // been made since.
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
                // A failed request leaves the player's place and its label as they were.
                self->OnDataLoaded(request, false, 0, {}, 0);
                return;
            }
            if (list.rows.empty()) {
                engine::Log::Warning("No one has played yet");
                self->_playerPosition = 0;
                SetLabel(self->txtPosition, "-");
                // The board's size and offset are still passed on, although there are no rows.
                self->OnDataLoaded(request, true, list.numPlayers, {}, list.cachedOffset);
                return;
            }
            self->_playerPosition = list.playerPos;
            SetLabel(self->txtPosition, PlaceText(list.playerPos));
            // Whether the board counts distances or points comes with the tournament record.
            const int board =
                self->classificationMenu ? self->classificationMenu->tournamentClassificationId : 0;
            TournamentDB::GetTournamentData(
                board, [self, request, list](const Response& reply, const TournamentData& data) {
                    if (!self) {
                        return;
                    }
                    // The captured list is const inside the callback, so the conversion needs its
                    // own copy of the rows.
                    std::vector<ClassificationRowData> rows = list.rows;
                    // If the record can't be had, the rows are still shown, with their points
                    // unconverted and the titles unchanged.
                    if (RankingScreen::HasTournament(reply, data)) {
                        const bool distance =
                            data.scoreType == engine::EnumName(ScoreType::Distance);
                        SetLabel(self->txtTitleWood, LocalizationManager::TranslateText(
                                                         distance ? "Distance" : "Wood"));
                        // Set both ways, because the table is reused: a points board opened after
                        // a distance board needs these titles back.
                        for (const auto* title : {&self->txtTitleIron, &self->txtTitlePitch,
                                                  &self->txtTitlePutt, &self->txtTitleZelk}) {
                            ShowTitle(*title, !distance);
                        }
                        if (distance) {
                            ConvertDrivingRangePoints(rows);
                        }
                    }
                    self->OnDataLoaded(request, true, list.numPlayers, rows, list.cachedOffset);
                });
        });
}

void ClassificationSortableTable::OnFindPlayerClicked() {
    engine::Log::Warning("Go to position " + std::to_string(_playerPosition));
    if (loading) {
        return;
    }
    // Places count from 1 and rows from 0, so place 37 looks for row 36. Place 0 means the player
    // is not on the board, and nothing moves.
    if (_playerPosition > 0) {
        FindRow(_playerPosition - 1);
    }
}

}  // namespace Tarsel
