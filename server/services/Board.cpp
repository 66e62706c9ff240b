/*
 * Builds and runs the SQL of a ranked board from the pieces its fields hold. Where and BindScope
 * work as a pair: the first writes the scope condition with ?1, the second fills it, and further
 * parameters start at ?2. PlaceOf counts the better rows, and PlaceOfPlayer and Page both build on
 * it. The methods change nothing in the board or the database.
 */
#include "server/services/Board.h"

#include <map>

#include "server/Database.h"
#include "server/Statement.h"

namespace golfserver {

// A board without a scope still gets a WHERE, so callers can append " AND ..." in both cases.
std::string Board::Where() const {
    return scopeColumn.empty() ? std::string(" WHERE 1") : " WHERE r." + scopeColumn + " = ?1";
}

// Call it on statements built with Where. The integer scope wins when it is set; otherwise the
// text is bound.
void Board::BindScope(Statement& s) const {
    if (scopeColumn.empty()) {
        return;
    }
    if (scopeInt) {
        s.Bind(1, *scopeInt);
    } else {
        s.Bind(1, scopeText);
    }
}

std::int64_t Board::Count(Database& db) const {
    auto count = db.Prepare("SELECT COUNT(*) FROM " + table + " r" + Where());
    BindScope(count);
    count.Step();
    return count.Int(0);
}

// The value need not be on the board. With higher better and rows 10, 10 and 8, the value 10 gives
// 0 + 1 = 1 and 8 gives 2 + 1 = 3.
std::int64_t Board::PlaceOf(Database& db, double value) const {
    auto count = db.Prepare("SELECT COUNT(*) FROM " + table + " r" + Where() + " AND r." +
                            rankColumn + (higherIsBetter ? " > ?2" : " < ?2"));
    BindScope(count);
    count.Bind(2, value);
    count.Step();
    return count.Int(0) + 1;
}

// Counts the row itself too, so an unshared value on the board gives 1.
std::int64_t Board::Tied(Database& db, double value) const {
    auto count = db.Prepare("SELECT COUNT(*) FROM " + table + " r" + Where() + " AND r." +
                            rankColumn + " = ?2");
    BindScope(count);
    count.Bind(2, value);
    count.Step();
    return count.Int(0);
}

std::int64_t Board::PlaceOfPlayer(Database& db, const std::string& userid) const {
    auto row = db.Prepare("SELECT r." + rankColumn + " FROM " + table + " r" + Where() +
                          " AND r.userid = ?2");
    BindScope(row);
    row.Bind(2, userid);
    if (!row.Step()) {
        return 0;
    }
    return PlaceOf(db, row.Real(0));
}

std::vector<Board::Row> Board::Page(Database& db, const std::string& sortColumn,
                                    bool sortDescending, std::int64_t offset, std::int64_t limit,
                                    const RowMaker& make) const {
    const bool byRank = sortColumn.empty() || sortColumn == rankColumn;
    const std::string sort = byRank ? rankColumn : sortColumn;
    // By rank the board's own direction applies and sortDescending is ignored.
    const bool descending = byRank ? higherIsBetter : sortDescending;
    // Ties follow the same direction, so the scope's index on (column, userid) gives the order.
    const std::string direction = descending ? " DESC" : " ASC";
    auto select = db.Prepare("SELECT r.userid, r." + rankColumn + ", " + columns + " FROM " +
                             table + " r " + joins + Where() + " ORDER BY r." + sort + direction +
                             ", r.userid" + direction + " LIMIT ?2 OFFSET ?3");
    BindScope(select);
    select.Bind(2, limit).Bind(3, offset);
    std::vector<Row> rows;
    while (select.Step()) {
        Row row;
        row.userid = select.Text(0);
        row.value = select.Real(1);
        row.record = make(select);
        rows.push_back(std::move(row));
    }
    // Sorted by the ranked column, a row's place follows from the one before it: only the first
    // row counts the board above it. In any other order each value is counted once.
    std::map<double, std::pair<std::int64_t, std::int64_t>> known;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        auto found = known.find(row.value);
        if (found == known.end()) {
            std::int64_t place = 0;
            // With offset 10 and values 9, 9, 7, the 7 is at index 2 and gets place 10 + 2 + 1 =
            // 13. The first row cannot be placed this way, because its tie may begin on the page
            // before.
            if (byRank && i > 0) {
                place = offset + static_cast<std::int64_t>(i) + 1;
            } else {
                place = PlaceOf(db, row.value);
            }
            // Ties are counted over the whole scope, so a tie cut by the page's edge still shows
            // its full size.
            found = known.emplace(row.value, std::make_pair(place, Tied(db, row.value))).first;
        }
        row.place = found->second.first;
        row.tied = found->second.second;
    }
    return rows;
}

}  // namespace golfserver
