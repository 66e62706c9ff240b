/*
 * Builds the final ranking table of shot-scored games. Open has the companion settle the outcome
 * and then calls the subclass's UpdateTable, which sets the columns, clears the rows and shows the
 * records. The companion's sorted scores give the order of the rows, and the score logic gives the
 * data in them. The driving range also converts its values to display units and, at a kiosk,
 * starts a timed return to the main menu.
 */
#include "displays/ScoreFinalRanking.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "competition/ClassificationTable.h"
#include "core/SetTextLocalizationComponent.h"
#include "core/UnitSystem.h"
#include "displays/ClassificationRow.h"
#include "displays/ScoreFinalBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "shot/ClubType.h"
#include "social/EventShowManager.h"

namespace Tarsel {

namespace {

// The four club events of the game as flags (Wood, Iron, Pitch, Putt).
std::vector<bool> EventFlags(const GameInfo& game) {
    // Club types with an index outside 0 to 3 are ignored, and a repeated one sets the same flag
    // again. Indexes 1 and 3 give false, true, false, true.
    std::vector<bool> flags(4, false);
    for (ClubType club : game.clubTypes) {
        const int index = static_cast<int>(club);
        if (index >= 0 && index < 4) {
            flags[static_cast<std::size_t>(index)] = true;
        }
    }
    return flags;
}

// Logic is the score logic the caller expects. If the running game has another one, the cast gives
// null and the list comes back empty after an error in the log.
template <class Logic>
std::vector<ClassificationRowData> Records(ScoreFinalBase* companion) {
    std::vector<ClassificationRowData> records;
    GolfManager* gm = GolfManager::instance();
    Logic* logic = gm != nullptr ? dynamic_cast<Logic*>(gm->GetScoreLogic()) : nullptr;
    TurnManager* turns = TurnManager::instance();
    if (logic == nullptr || companion == nullptr) {
        engine::Log::Error("Final ranking: no score of a shot game to show");
        return records;
    }
    for (const auto& [seat, score] : companion->GetSortedScores()) {
        ClassificationRowData record;
        record.nick = turns != nullptr ? turns->GetPlayerNickByTurn(seat) : std::string();
        // The position inside this record is not the final one: ShowRecords overwrites it from the
        // row order.
        record.ranking = logic->GetCurrentGameRankingData(seat);
        records.push_back(std::move(record));
    }
    return records;
}

// Rounds as the range's scoring does: halves to even.
int RoundHalfEven(float value) {
    // nearbyint follows the current rounding mode, by default to the nearest with ties to even:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void ScoreFinalRanking::Open() {
    MenuBase::Open();
    ScoreFinalBase::ShowFairPlay(buttonFairPlay.get());
    if (scoreFinalBase) {
        scoreFinalBase->UpdateFinalScore(true);
    }
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    ScoreFinalBase::SetPlayAgainText(txtPlayAgain.get(), game != nullptr ? game->tournamentFee : 0);
    UpdateTable();
}

void ScoreFinalRanking::ShowTable() {
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    } else {
        engine::Log::Error("Final ranking: no menu stack to open it on");
    }
}

void ScoreFinalRanking::ShowTable(int /*tournamentId*/) {
    ShowTable();
}

// Without a golf manager this takes the second path, where Records logs the error and returns an
// empty list.
std::vector<ClassificationRowData> ScoreFinalRanking::RankedRecords() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsDrivingRange()) {
        return Records<ScoreLogicDR>(scoreFinalBase.get());
    }
    return Records<ScoreLogicZELK>(scoreFinalBase.get());
}

// Clearing matters because ShowRecords writes only as many rows as it has records: two players
// after a game of four would otherwise leave two old rows below them.
void ScoreFinalRanking::ResetTable() {
    if (!table) {
        return;
    }
    table->Initialize();
    for (const auto& row : table->rows) {
        if (row) {
            row->ResetValues();
        }
    }
}

// Takes the list by value because it writes the positions into it. Records beyond the table's rows
// are dropped. Positions follow the row and not the score, so two equal scores get 1 and 2.
void ScoreFinalRanking::ShowRecords(std::vector<ClassificationRowData> records) {
    if (!table) {
        return;
    }
    const std::size_t shown = std::min(records.size(), table->rows.size());
    for (std::size_t k = 0; k < shown; ++k) {
        records[k].ranking.position = static_cast<std::int32_t>(k) + 1;
        if (table->rows[k]) {
            table->rows[k]->SetData(records[k], false, false);
        }
    }
}

void ScoreFinalZELK::UpdateTable() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (game != nullptr) {
        UpdateColumns(EventFlags(*game), true);
    }
    ResetTable();
    ShowRecords(RankedRecords());
}

void ScoreFinalDR::Open() {
    ScoreFinalRanking::Open();
    if (!EventShowManager::Active()) {
        return;
    }
    engine::Log::Warning("Event show: the return to the main menu starts");
    if (txtEventMessage) {
        txtEventMessage->SetActive(true);
    }
    // The player is unlinked at once; only the return to the menu waits for the delay.
    EventShowManager::instance()->UnlinkPlayer();
    // The lambda captures nothing and looks up the manager when it fires, so it holds no pointer
    // that could have gone stale during the wait.
    Invoke("EventReturn", kEventReturnSeconds, [] {
        if (GolfManager* gm = GolfManager::instance()) {
            gm->GoMainMenu();
        }
    });
}

void ScoreFinalDR::UpdateTable() {
    UpdateColumns({true, false, false, false}, false);
    ResetTable();
    GolfManager* gm = GolfManager::instance();
    const bool target = gm != nullptr && gm->hole;
    if (txtTotalTitle) {
        txtTotalTitle->UpdateText(target ? "Total (inches)" : "Total");
    }
    std::vector<ClassificationRowData> records = RankedRecords();
    for (ClassificationRowData& record : records) {
        // Guards the read of points[0] below; such a record is still shown, just without
        // conversion.
        if (record.ranking.points.empty()) {
            continue;
        }
        const float x = static_cast<float>(record.ranking.points[0]);
        int points = 0;
        int total = 0;
        // A target value is divided by 1000 to get the metres that FromMetersToInches takes: 2540
        // becomes 2.54 m and a total of 100 inches. Without a target the value is converted as it
        // is, and the total equals the points.
        if (target) {
            points = RoundHalfEven(UnitSystem::FromSystemDistanceUnits(x / 1000.0f));
            total = RoundHalfEven(UnitSystem::FromMetersToInches(x / 1000.0f));
        } else {
            points = RoundHalfEven(UnitSystem::FromSystemDistanceUnits(x));
            total = points;
        }
        engine::Log::Warning("Showing points: " + std::to_string(points));
        engine::Log::Warning("Showing total: " + std::to_string(total));
        // The conversion comes after the ranking, so rounding cannot change the order: two balls
        // that round to the same number keep the places their raw scores gave them.
        record.ranking.points[0] = points;
        record.ranking.total = total;
    }
    ShowRecords(std::move(records));
}

}  // namespace Tarsel
