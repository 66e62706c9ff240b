/*
 * Builds and pages the reward scale of a tournament. Opening it sends a tournament with real
 * prizes to the prizes list; otherwise it drops the old rows, makes new ones from the template,
 * computes the two scales and fills the first page. The row objects stay in place while paging:
 * Next and Previous move the offset by a page and FillPage writes the new positions into the same
 * rows. Close destroys the rows and clears the initialized flag, so the table has to be opened
 * again before Next has an effect.
 */
#include "competition/TournamentRewardsTable.h"

#include "competition/TournamentPrizesMenu.h"

#include <algorithm>
#include <cstdint>

#include "competition/ClassificationDB.h"
#include "competition/ClassificationLists.h"
#include "competition/TournamentRewardsRow.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/MenuManager.h"

namespace Tarsel {

namespace {

// Rounds a / b up for a positive b.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    // Integer division cuts toward zero, so a negative quotient is already rounded up and just a
    // positive remainder needs the extra one: 7 / 3 gives 3, while -7 / 3 gives -2.
    const std::int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

}  // namespace

// Each value is a weighted sum of both ends divided by n - 1. For 1 to 2 over 4 positions the sums
// are 6, 5, 4 and 3, which divided by 3 and rounded up give 2, 2, 2 and 1.
std::vector<int> TournamentRewardsTable::GetLinearFunction(int min, int max, int n,
                                                           const std::string& label) {
    // Whole numbers: the line in single precision lands a hair above an integer often enough
    // to pay position 1 more than the maximum (1 to 2 over 4 positions gave 3).
    std::vector<int> list;
    // A line needs two ends; with n at 1 the divisor n - 1 would be zero.
    if (n < 2) {
        return list;
    }
    list.reserve(static_cast<std::size_t>(n));
    for (int c = 1; c <= n; ++c) {
        // The products are taken in 64 bits, since a large reward times the number of positions
        // could overflow an int.
        const std::int64_t sum =
            static_cast<std::int64_t>(max) * (n - c) + static_cast<std::int64_t>(min) * (c - 1);
        const int value = static_cast<int>(CeilDiv(sum, n - 1));
        engine::Log::Info(engine::FormatInvariant("<color=green>[{0}] Position {1}: {2}</color>",
                                                  label, c - 1, value));
        list.push_back(value);
    }
    return list;
}

// The division drops the fraction: a maximum of 100 over 4 positions gives 100, 50, 33 and 25.
// Positions beyond the maximum itself get 0.
std::vector<int> TournamentRewardsTable::GetEqualFunction(int max, int n) {
    std::vector<int> list;
    for (int i = 1; i <= n; ++i) {
        list.push_back(max / i);
    }
    return list;
}

TournamentRewardsTable::Distribution TournamentRewardsTable::GetDistribution(
    const TournamentData& data) {
    Distribution distribution;
    if (data.rewardNum > 1) {
        distribution["h"] = GetLinearFunction(data.minHandicapReward, data.maxHandicapReward,
                                              data.rewardNum, "HANDICAP");
        // Without a positive minimum there is no lower end for a line, so the coins fall as the
        // maximum divided by the position: 1000 over 3 positions pays 1000, 500 and 333.
        distribution["b"] = data.minReward > 0 ? GetLinearFunction(data.minReward, data.maxReward,
                                                                   data.rewardNum, "BUCKS")
                                               : GetEqualFunction(data.maxReward, data.rewardNum);
    } else {
        // With one position or none there is no scale: the single entry is the maximum, or the
        // minimum when the maximum is zero.
        distribution["h"] = {data.maxHandicapReward != 0 ? data.maxHandicapReward
                                                         : data.minHandicapReward};
        distribution["b"] = {data.maxReward != 0 ? data.maxReward : data.minReward};
    }
    return distribution;
}

void TournamentRewardsTable::OpenRewardsTable(const TournamentData& data) {
    if (data.hasRealPrizes) {
        // The goods have their own list.
        if (prizesMenu) {
            prizesMenu->OpenPrizesTable(data);
        } else {
            engine::Log::Warning("Tournament " + std::to_string(data.id) +
                                 " has real prizes: no prizes list to show");
        }
        return;
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
    // Opening again without a Close in between would otherwise leave the previous tournament's
    // rows in the table.
    if (initialized) {
        DestroyRows();
    }
    handicapRewards.clear();
    bucksRewards.clear();
    offset = 0;
    dataRows = std::max(data.rewardNum, 0);
    if (rowTemplate) {
        engine::Transform* parent = table ? &table->transform() : &transform();
        for (int i = 0; i < dataRows; ++i) {
            engine::SceneObject& object = engine::Instantiate(*rowTemplate);
            object.transform().SetParent(parent, false);
            // Row i sits at 145 - 30 * i, so the third row is at 85.
            object.transform().SetLocalPosition(
                engine::Vector3(0.0f, kFirstRowY - kRowStep * static_cast<float>(i), 0.0f));
            object.SetActive(true);
            rows.emplace_back(object.GetComponent<TournamentRewardsRow>());
        }
    }
    Distribution distribution = GetDistribution(data);
    handicapRewards = std::move(distribution["h"]);
    bucksRewards = std::move(distribution["b"]);
    FillPage();
    if (scrollView) {
        scrollView->SetActive(false);
    }
    if (filterButtons) {
        filterButtons->SetActive(false);
    }
    if (table) {
        table->SetActive(true);
    }
    initialized = true;
}

// Row i shows position offset + i. With 23 positions and an offset of 20, the first three rows
// show positions 20 to 22 counted from 0, the other seven are hidden, and the down arrow goes off
// because 3 is not above 10.
void TournamentRewardsTable::FillPage() {
    if (arrowUp) {
        arrowUp->SetActive(offset > 0);
    }
    if (arrowDown) {
        arrowDown->SetActive(dataRows - offset > tableRows);
    }
    const int shown = std::min({dataRows, tableRows, static_cast<int>(rows.size())});
    for (int i = 0; i < shown; ++i) {
        TournamentRewardsRow* row = rows[static_cast<std::size_t>(i)].get();
        if (row == nullptr) {
            continue;
        }
        const int position = offset + i;
        if (position < dataRows) {
            const auto at = static_cast<std::size_t>(position);
            // A scale shorter than the number of rows counts as zero past its end, and SetData
            // hides a row whose two rewards are zero.
            row->SetData(position, at < handicapRewards.size() ? handicapRewards[at] : 0,
                         at < bucksRewards.size() ? bucksRewards[at] : 0);
        } else {
            row->gameObject().SetActive(false);
        }
    }
}

void TournamentRewardsTable::Next() {
    if (!initialized || rows.size() < static_cast<std::size_t>(tableRows)) {
        return;
    }
    // An inactive last row means that the page ends before it or that its position has no reward;
    // in both cases the page stays where it is.
    TournamentRewardsRow* tenth = rows[static_cast<std::size_t>(tableRows - 1)].get();
    if (tenth == nullptr || !tenth->gameObject().activeSelf()) {
        return;
    }
    offset = std::max(offset + tableRows, 0);
    FillPage();
}

void TournamentRewardsTable::Previous() {
    offset = std::max(offset - tableRows, 0);
    FillPage();
}

void TournamentRewardsTable::Close() {
    MenuBase::Close();
    if (scrollView) {
        scrollView->SetActive(true);
    }
    if (filterButtons) {
        filterButtons->SetActive(true);
    }
    if (table) {
        table->SetActive(false);
    }
    DestroyRows();
    initialized = false;
}

void TournamentRewardsTable::DestroyRows() {
    for (auto& row : rows) {
        if (row) {
            engine::Destroy(row->gameObject());
        }
    }
    rows.clear();
}

// The player count from the first reply is passed to the second request. Ranks grow by one at each
// change of total, so totals 70, 72, 72 and 75 log 1, 2, 2 and 3; this needs equal totals to
// arrive next to each other.
int TournamentRewardsTable::GetRealPosition(int tournamentId, int rewardNum) {
    ClassificationDB::GetNumPlayers(
        tournamentId, [tournamentId, rewardNum](const Response& r, int numPlayers) {
            if (!r.IsOk()) {
                engine::Log::Info(
                    engine::FormatInvariant("{0} hasn't played this tournament yet", tournamentId));
                return;
            }
            ClassificationDB::GetAllData(
                "", tournamentId, "total", 0, numPlayers, false,
                [rewardNum](const Response& response, const ClassificationList& list) {
                    if (!response.IsOk()) {
                        return;
                    }
                    int rank = 0;
                    int previous = 0;
                    for (std::size_t i = 0; i < list.rows.size(); ++i) {
                        const int total = list.rows[i].ranking.total;
                        // The first row is tested apart because its total may be 0, the starting
                        // value of `previous`, and it must still get rank 1.
                        if (i == 0 || total != previous) {
                            ++rank;
                        }
                        previous = total;
                        engine::Log::Info(
                            engine::FormatInvariant("<color=green>{0} ({1} of {2} rewards)</color>",
                                                    list.rows[i].userid, rank, rewardNum));
                    }
                });
        });
    return 0;
}

}  // namespace Tarsel
