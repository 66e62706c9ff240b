/*
 * Shows one page of a board in a fixed set of rows that are made once and refilled. Enabling the
 * table, changing the order and moving through the pages all set order or offset and then call
 * LoadData. From there control runs through UpdatePendingData, GetAllData, OnLoaded and the
 * tournament record to FillRows. The loading flag is raised at the start and blocks the table's
 * buttons until the page is filled, turns out empty or is given up.
 */
#include "competition/ClassificationTable.h"

#include <algorithm>

#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "competition/ClassificationMenu.h"
#include "competition/RankingScreen.h"
#include "competition/TournamentDB.h"
#include "core/AuxiliarDB.h"
#include "core/Response.h"
#include "displays/ClassificationRow.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/RetryMessage.h"
#include "round/GameCodes.h"

namespace Tarsel {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

}  // namespace

void ClassificationTable::OnEnable() {
    if (classificationMenu) {
        UpdateTable();
    }
}

void ClassificationTable::Initialize() {
    if (initialized) {
        return;
    }
    engine::Transform& parent = content ? *content : transform();
    // Stays false if the rows could not be made, so the next successful load tries again.
    initialized = RankingScreen::MakeRows("ClassificationTable", rowTemplate, parent, kRows, kRowX,
                                          kFirstRowY, kRowHeight, rows);
}

int ClassificationTable::Board() const {
    return classificationMenu ? classificationMenu->tournamentClassificationId : 0;
}

void ClassificationTable::UpdateTable() {
    // Both arrows are hidden until OnLoaded knows the size of the board.
    Show(arrowUp, false);
    Show(arrowDown, false);
    offset = 0;
    LoadData(Board());
}

void ClassificationTable::ShowLoading(bool show) {
    // SetOrder, Prevous, Next and FindPlayer do nothing while this is set, so every way out of a
    // load has to clear it or the table stops responding.
    loading = show;
    Show(loadingIcon, show);
}

void ClassificationTable::LoadData(int tournamentId) {
    ShowLoading(true);
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        engine::Log::Error("ClassificationTable: no player to ask the board for");
        ShowLoading(false);
        return;
    }
    engine::Ref<ClassificationTable> self(this);
    // The board is asked for once this calls back, whatever its result. The player is looked up
    // again inside, as the reply may come much later.
    players->UpdatePendingData([self, tournamentId](bool) {
        if (!self) {
            return;
        }
        PlayerManager* manager = PlayerManager::instance();
        const std::string userId = manager != nullptr ? manager->GetPlayerData().Userid : "";
        const bool comp2019 =
            self->classificationMenu && self->classificationMenu->Competition2019();
        ClassificationDB::GetAllData(
            userId, tournamentId, self->order, self->offset, self->limit, comp2019,
            [self, tournamentId](const Response& response, const ClassificationList& list) {
                if (self) {
                    self->OnLoaded(tournamentId, response, list);
                }
            });
    });
}

void ClassificationTable::OfferRetry(int tournamentId) {
    if (!retryMessage) {
        // With no message to offer a retry, the load ends here and the buttons work again.
        ShowLoading(false);
        return;
    }
    engine::Ref<ClassificationTable> self(this);
    // Loading stays on while the message is up. Accepting repeats the load for the same board;
    // declining clears the flag and leaves the screen.
    retryMessage->ShowMessage(
        [self, tournamentId] {
            if (self) {
                self->LoadData(tournamentId);
            }
        },
        [self] {
            if (self) {
                self->ShowLoading(false);
            }
            if (MenuManager* menus = MenuManager::main()) {
                menus->Back();
            }
        });
}

void ClassificationTable::OnLoaded(int tournamentId, const Response& response,
                                   const ClassificationList& list) {
    if (!response.IsOk()) {
        AuxiliarDB::LogError("Classification.GetAllData", "Classification_GetAllData1",
                             response.message, response.details);
        OfferRetry(tournamentId);
        return;
    }
    // The rows must exist before FillRows runs, and making them here is a no-op after the first
    // success.
    Initialize();
    if (list.rows.empty()) {
        // The rows keep what they showed.
        ShowLoading(false);
        return;
    }
    if (classificationMenu) {
        classificationMenu->UpdatePanel();
    }
    playerPosition = list.playerPos;
    if (textPosition) {
        textPosition->SetText(playerPosition > 0 ? std::to_string(playerPosition) : "-");
    }
    Show(arrowUp, offset > 0);
    // Shown while more than one page is left from offset. If kRows were 10, 25 players at offset
    // 10 leave 15 and the arrow shows; at offset 20 the 5 left hide it.
    Show(arrowDown, list.numPlayers - offset > kRows);
    // The distance boards' titles and blank columns come with the tournament record.
    engine::Ref<ClassificationTable> self(this);
    TournamentDB::GetTournamentData(
        tournamentId,
        [self, tournamentId, list](const Response& reply, const TournamentData& data) {
            if (self) {
                // The record is passed as a pointer that is good for this call alone, so FillRows
                // must not keep it; null means no tournament was found.
                self->FillRows(tournamentId, list,
                               RankingScreen::HasTournament(reply, data) ? &data : nullptr);
            }
        });
}

void ClassificationTable::FillRows(int tournamentId, const ClassificationList& list,
                                   const TournamentData* tournament) {
    const bool distance =
        tournament != nullptr && tournament->scoreType == engine::EnumName(ScoreType::Distance);
    for (const auto* title : {&titleWood, &titleIron, &titlePitch, &titlePutt, &titleZelk}) {
        // Without a record the board counts as a points board and all the titles show.
        Show(*title, !distance);
    }
    ShowLoading(false);
    const bool competition2019 = classificationMenu && classificationMenu->Competition2019();
    // Columns are blanked by club and score type, so the record is needed; the 2019 boards and
    // board 0 are left whole.
    const bool clean = tournament != nullptr && !competition2019 && tournamentId > 0;
    // Rows beyond those on screen are dropped. When fewer arrive, say 7 for 10 rows, the last 3
    // are reset so that no player from the page before remains.
    const std::size_t filled = std::min(list.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            continue;
        }
        if (i < filled) {
            rows[i]->SetData(list.rows[i], false, false);
            if (clean) {
                rows[i]->CleanColumns(tournament->club, tournament->scoreType);
            }
        } else {
            rows[i]->ResetValues();
        }
    }
}

void ClassificationTable::SetOrder(const std::string& newOrder) {
    if (loading) {
        return;
    }
    // The offset is kept, so the new order is shown from the same place in the board.
    order = newOrder;
    LoadData(Board());
}

void ClassificationTable::Prevous() {
    if (loading) {
        return;
    }
    // FindPlayer can leave an offset that is not a multiple of the page, so a step back may pass
    // the start: with 10 rows, offset 4 would give -6 and becomes 0.
    offset = std::max(offset - kRows, 0);
    LoadData(Board());
}

void ClassificationTable::Next() {
    // An active last row is taken as the sign of a full page; without it there is no step forward.
    if (loading || !initialized || rows.size() < static_cast<std::size_t>(kRows) ||
        !rows[kRows - 1] || !rows[kRows - 1]->gameObject().activeSelf()) {
        return;
    }
    offset = std::max(offset + kRows, 0);
    LoadData(Board());
}

void ClassificationTable::FindPlayer() {
    if (loading) {
        return;
    }
    if (playerPosition > 0) {
        // Puts the player on the first row: place 37 gives offset 36.
        offset = playerPosition - 1;
        LoadData(Board());
    }
}

void ClassificationTable::ResetTable() {
    // Resets the rows alone; offset, order and the player's place are kept.
    for (const auto& row : rows) {
        if (row) {
            row->ResetValues();
        }
    }
}

}  // namespace Tarsel
