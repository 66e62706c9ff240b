/*
 * Fills ten reusable rows with one page of a ranking: the menu's tournament board, or the
 * federation ranking when the board number is 0. Reload picks between the two loaders, whose
 * replies end in OnBoard or OnUlvar; both go through ShowPage before they touch the rows. The page
 * is selected by offset, which counts from 0, and by firstSet. The loaders raise the loading flag,
 * which turns away paging, set switches, player search and reordering until the page is shown or a
 * failure has been dealt with.
 */
#include "competition/ClassicClassificationTable.h"

#include <algorithm>

#include "account/PlayerManager.h"
#include "competition/ClassicClassificationRow.h"
#include "competition/ClassificationDB.h"
#include "competition/RankingScreen.h"
#include "competition/TournamentDB.h"
#include "core/AuxiliarDB.h"
#include "core/Response.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

std::string LocalUserId() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Userid : std::string();
}

}  // namespace

int ClassicClassificationTable::Board() const {
    return classicClassificationMenu ? classicClassificationMenu->tournamentClassificationId : 0;
}

void ClassicClassificationTable::OnEnable() {
    for (const auto* arrow : {&arrowUp, &arrowDown, &arrowLeft, &arrowRight}) {
        Show(*arrow, false);
    }
    offset = 0;
    firstSet = true;
    Reload();
}

void ClassicClassificationTable::Reload() {
    const int board = Board();
    if (board != 0) {
        LoadData(board, firstSet);
    } else {
        LoadUlvarData();
    }
}

void ClassicClassificationTable::Initialize() {
    if (initialized) {
        return;
    }
    engine::Transform& parent = content ? *content : transform();
    // The rows are made once. A failed attempt leaves initialized false, so the next page tries
    // again.
    initialized = RankingScreen::MakeRows("ClassicClassificationTable", rowTemplate, parent, kRows,
                                          kRowX, kFirstRowY, kRowHeight, rows);
}

void ClassicClassificationTable::ToggleLoadingIcon(bool state) {
    Show(loadingIcon, state);
}

void ClassicClassificationTable::OfferRetry(std::function<void()> retry) {
    // With no message box to ask through, the retry is dropped and loading is cleared here;
    // otherwise the paging methods would keep returning early.
    if (!retryMessage) {
        loading = false;
        ToggleLoadingIcon(false);
        return;
    }
    engine::Ref<ClassicClassificationTable> self(this);
    // The message gets two actions: the retry, and a second one that frees the table and goes back
    // a menu. Loading stays set while the message waits.
    retryMessage->ShowMessage(std::move(retry), [self] {
        if (self) {
            self->loading = false;
            self->ToggleLoadingIcon(false);
        }
        if (MenuManager* menus = MenuManager::main()) {
            menus->Back();
        }
    });
}

void ClassicClassificationTable::LoadData(int tournamentId, bool front) {
    loading = true;
    ToggleLoadingIcon(true);
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        loading = false;
        ToggleLoadingIcon(false);
        return;
    }
    engine::Ref<ClassicClassificationTable> self(this);
    // Three requests run in sequence: pending player data, the course type, then the page itself.
    // The first one's result is ignored, so the board is asked for even after a failed update.
    // Each step tests self again, because the table may be gone by the time a reply comes.
    players->UpdatePendingData([self, tournamentId, front](bool) {
        if (!self) {
            return;
        }
        TournamentDB::GetGCType(
            tournamentId,
            [self, tournamentId, front](const Response& typeReply, const std::string& typeName) {
                if (!self) {
                    return;
                }
                // A course type that cannot be read counts as None.
                GolfCourseType type = GolfCourseType::None;
                if (typeReply.IsOk()) {
                    if (auto parsed = engine::EnumParse<GolfCourseType>(typeName)) {
                        type = *parsed;
                    } else if (!typeName.empty()) {
                        engine::Log::Warning("Ranking: unknown course type \"" + typeName + "\"");
                    }
                }
                ClassificationDB::GetAllClassicData(
                    LocalUserId(), tournamentId, engine::EnumName(self->scoring), self->offset,
                    self->limit,
                    [self, tournamentId, front, type](const Response& response,
                                                      const ClassicClassificationList& list) {
                        if (self) {
                            self->OnBoard(tournamentId, front, type, response, list);
                        }
                    });
            });
    });
}

void ClassicClassificationTable::ShowPage(int numPlayers, int place) {
    // The rows have to exist before the callers loop over them; on the first page the list is
    // still empty until this call.
    Initialize();
    if (classicClassificationMenu) {
        classicClassificationMenu->UpdatePanel();
    }
    Show(arrowUp, offset > 0);
    // More players must remain than this page holds: at offset 10, 21 players leave 11 and show
    // the arrow, while 20 leave exactly 10 and hide it.
    Show(arrowDown, numPlayers - offset > kRows);
    playerPosition = place;
    RankingScreen::SetText(textPosition, RankingScreen::PlaceText(place));
}

void ClassicClassificationTable::OnBoard(int tournamentId, bool front, GolfCourseType type,
                                         const Response& response,
                                         const ClassicClassificationList& list) {
    engine::Ref<ClassicClassificationTable> self(this);
    auto retry = [self, tournamentId, front] {
        if (self) {
            self->LoadData(tournamentId, front);
        }
    };
    if (!response.IsOk()) {
        AuxiliarDB::LogError("Classification.GetAllClassicData",
                             "Classification_GetAllClassicData1", response.message,
                             response.details);
        OfferRetry(retry);
        return;
    }
    ShowPage(list.numPlayers, list.playerPos);
    // Only a front-nine page sets this arrow, from the length of the par list; for the back nine
    // Holes10To18 has already hidden it.
    if (front) {
        Show(arrowRight, parPerHole.size() > ClassicClassificationRow::kHolesPerSet);
    }
    // Headers run from 1 or from 10: on the back nine, h = 2 writes 12.
    const int first = front ? 1 : 10;
    for (std::size_t h = 0; h < txtHeader.size(); ++h) {
        RankingScreen::SetText(txtHeader[h], std::to_string(first + static_cast<int>(h)));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            continue;
        }
        if (i < list.rows.size()) {
            const ClassicClassificationRowData& row = list.rows[i];
            // Places count from 1 over the whole board: offset 20 and i = 3 give place 24.
            rows[i]->SetData(row, offset + static_cast<int>(i) + 1, tournamentId, parPerHole,
                             coursePar, row.strokes, type, front);
        } else {
            rows[i]->Clean();
        }
    }
    loading = false;
    ToggleLoadingIcon(false);
}

void ClassicClassificationTable::LoadUlvarData() {
    loading = true;
    ToggleLoadingIcon(true);
    engine::Ref<ClassicClassificationTable> self(this);
    ClassificationDB::GetUlvarRankingAllData(
        LocalUserId(), offset, limit,
        [self](const Response& response, const UlvarRankingList& list) {
            if (self) {
                self->OnUlvar(response, list);
            }
        });
}

void ClassicClassificationTable::OnUlvar(const Response& response, const UlvarRankingList& list) {
    engine::Ref<ClassicClassificationTable> self(this);
    if (!response.IsOk()) {
        AuxiliarDB::LogError("Classification.GetUlvarRankingAllData",
                             "Classification_GetUlvarRankingAllData1", response.message,
                             response.details);
        OfferRetry([self] {
            if (self) {
                self->LoadUlvarData();
            }
        });
        return;
    }
    ShowPage(list.numPlayers, list.playerPos);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            continue;
        }
        if (i < list.rows.size()) {
            rows[i]->SetUlvarData(list.rows[i], offset + static_cast<int>(i) + 1);
        } else {
            rows[i]->Clean();
        }
    }
    loading = false;
    ToggleLoadingIcon(false);
}

void ClassicClassificationTable::SetOrder(const std::string& /*order*/) {
    // The board has one order; a new one reloads from the front nine.
    if (loading) {
        return;
    }
    firstSet = true;
    Reload();
}

void ClassicClassificationTable::Previous() {
    if (loading) {
        return;
    }
    // FindPlayer can leave offset between the tens, so the step back is clamped: from 3 it goes to
    // 0, not to -7.
    offset = std::max(offset - kRows, 0);
    Reload();
}

void ClassicClassificationTable::Next() {
    // The last of the ten rows stands for a full page: unless it exists and is active, there is no
    // step forward. The size test comes before the index so that the element is there to be read.
    if (loading || !initialized || rows.size() < static_cast<std::size_t>(kRows) ||
        !rows[kRows - 1] || !rows[kRows - 1]->gameObject().activeSelf()) {
        return;
    }
    offset += kRows;
    Reload();
}

void ClassicClassificationTable::FindPlayer() {
    if (loading) {
        return;
    }
    if (playerPosition > 0) {
        // The player's row becomes the first of the page: place 37 gives offset 36, and row 0 then
        // shows 36 + 0 + 1. A place of 0 leaves the page as it is.
        offset = playerPosition - 1;
        Reload();
    }
}

void ClassicClassificationTable::Holes1To9() {
    if (loading) {
        return;
    }
    Show(arrowRight, true);
    Show(arrowLeft, false);
    firstSet = true;
    Reload();
}

void ClassicClassificationTable::Holes10To18() {
    if (loading) {
        return;
    }
    // Both arrows are set here because OnBoard leaves them alone for the back nine. offset is
    // kept, so the switch asks for the same stretch of the ranking.
    Show(arrowRight, false);
    Show(arrowLeft, true);
    firstSet = false;
    Reload();
}

void ClassicClassificationTable::ResetTable() {
    // Only hides the rows; offset, the place found and the initialized flag stay as they are.
    for (const auto& row : rows) {
        if (row) {
            row->gameObject().SetActive(false);
        }
    }
}

}  // namespace Tarsel
