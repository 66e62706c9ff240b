#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace golfserver {

class Database;
class Statement;

// One ranked board over a table: rows of one scope (a tournament, a week) ranked by one column,
// better first. Places follow competition ranking: players on the same value share the place
// and the next value takes the place after all of them (1, 1, 3). Every query is bounded and
// runs on an index that starts with the scope and the ranked column.
struct Board {
    // Fixed SQL pieces, never request text: the table, its scope column (empty for a board over
    // the whole table), the ranked column and whether a higher value is better.
    std::string table;
    std::string scopeColumn;
    std::string rankColumn;
    bool higherIsBetter = true;
    // The scope's value, bound as ?1.
    std::string scopeText;
    std::optional<std::int64_t> scopeInt;
    // Columns selected for a row after "userid" and the ranked value, read by the row maker from
    // column 2 on.
    std::string columns;
    // "LEFT JOIN players p ON p.Userid = r.userid" and the like.
    std::string joins;

    // Rows of the board.
    std::int64_t Count(Database& db) const;
    // The place of a row with this value: 1 + the rows better than it.
    std::int64_t PlaceOf(Database& db, double value) const;
    std::int64_t Tied(Database& db, double value) const;
    // The place of the player's row, 0 when he has none.
    std::int64_t PlaceOfPlayer(Database& db, const std::string& userid) const;

    struct Row {
        std::string userid;
        double value = 0;
        std::int64_t place = 0;
        std::int64_t tied = 0;
        nlohmann::ordered_json record;
    };
    using RowMaker = std::function<nlohmann::ordered_json(Statement&)>;
    // Up to limit rows from offset, sorted by sortColumn (a fixed piece; the ranked column when
    // empty), each with its place and the players tied on it.
    std::vector<Row> Page(Database& db, const std::string& sortColumn, bool sortDescending,
                          std::int64_t offset, std::int64_t limit, const RowMaker& make) const;

private:
    std::string Where() const;
    void BindScope(Statement& s) const;
};

}  // namespace golfserver
