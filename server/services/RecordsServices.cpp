/*
 * Counts players' scores, match results and longest distance, and serves them for one player or as
 * a ranked, paged list. A save updates two rows of record_counts, one under the key "all" and one
 * under the date of the current week's Monday, so a new week begins with fresh rows and needs no
 * reset. Reads choose one of the two keys through PeriodOf and take nick and handicap from the
 * players table, which these handlers rely on. Board ranks and pages the general list; the
 * friends-only list is built here.
 */
#include "server/services/RecordsServices.h"

#include <string>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/services/Board.h"

namespace golfserver {

namespace {

using nlohmann::ordered_json;

// Stored in the same column as the week keys; it cannot collide with them, as those are
// ten-character dates.
constexpr const char* kAllTime = "all";

// The week a moment falls in, named by its first day: day 1 of year 1 was a Monday, so
// weeks run Monday to Sunday.
std::int64_t WeekStartDay(std::int64_t ticks) {
    // Day numbers divisible by 7 are Mondays: day 10 gives 10 - 3 = 7, day 13 also gives 7, and
    // day 14 starts the next week.
    const std::int64_t day = ServerClock::DayNumber(ticks);
    return day - day % 7;
}

std::string DateOfDay(std::int64_t day) {
    // The product is the day's midnight in ticks, and the first ten characters of the formatted
    // stamp are its date.
    return ServerClock::Format(day * ServerClock::kTicksPerDay).substr(0, 10);
}

std::string WeekKey(std::int64_t ticks) {
    return DateOfDay(WeekStartDay(ticks));
}

// "all" or "week" as the period key of the counts.
std::string PeriodOf(const Form& form, std::int64_t ticks) {
    const std::string& range = form.Require("range");
    if (range == "all") {
        return kAllTime;
    }
    if (range == "week") {
        return WeekKey(ticks);
    }
    throw ServiceRefusal("field \"range\" must be all or week");
}

// The player is looked up in the players table, so counts are not saved for an unknown id, and
// GetPlayer can rely on finding the row.
const std::string& RequireKnownPlayer(ServiceContext& c) {
    const std::string& userid = c.form.RequireNonEmpty("player");
    auto select = c.db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    if (!select.Step()) {
        throw ServiceRefusal("unknown player \"" + userid + "\"");
    }
    return userid;
}

// Adds to the player's counts of all time and of this week; the column is a fixed name.
void Count(ServiceContext& c, const std::string& userid, const char* column, int distance) {
    for (const std::string& period : {std::string(kAllTime), WeekKey(c.nowTicks)}) {
        // Creates the row with zero counts when the period has none yet and does nothing
        // otherwise, so the UPDATE that follows has a row to change.
        c.db.Prepare(
                "INSERT INTO record_counts (userid, period) VALUES (?1, ?2)"
                " ON CONFLICT (userid, period) DO NOTHING")
            .BindAll(userid, period)
            .Run();
        // Keeps the longest distance: with 250 stored, 230 changes nothing and 260 replaces it.
        // The parameters are numbered because the text uses ?3 first, while the values are bound
        // as user, period, distance.
        std::string sql = "UPDATE record_counts SET distance = MAX(distance, ?3)";
        // SQL parameters cannot stand for a column name, so it is joined into the text. Callers
        // must pass one of their own literals, never form text, or null to add to no count.
        if (column != nullptr) {
            sql += std::string(", ") + column + " = " + column + " + 1";
        }
        c.db.Prepare(sql + " WHERE userid = ?1 AND period = ?2")
            .BindAll(userid, period, distance)
            .Run();
    }
}

ServiceReply SaveShot(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c);
    const std::string& term = c.form.Require("term");
    const std::int32_t distance = c.form.RequireInt32("distance");
    if (distance < 0 || distance > RecordsServices::kMaxDistance) {
        throw ServiceRefusal("field \"distance\" is out of range");
    }
    const char* column = nullptr;
    for (const char* counted : {"bogey", "par", "birdie", "eagle", "albatross", "condor", "ace"}) {
        if (term == counted) {
            // The pointer goes to the literal in the list and not to the client's text, which
            // keeps form input out of the SQL built by Count.
            column = counted;
        }
    }
    // "none" is a shot that ended without a counted score: the column stays null, and the distance
    // can still become the longest.
    if (column == nullptr && term != "none") {
        throw ServiceRefusal("field \"term\" names no score");
    }
    Count(c, userid, column, distance);
    return ServiceReply::Bool(true);
}

ServiceReply SaveMatch(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c);
    const std::string& result = c.form.Require("result");
    const char* column = nullptr;
    if (result == "win") {
        column = "wins";
    } else if (result == "lost") {
        column = "losses";
    } else if (result != "draw") {
        throw ServiceRefusal("field \"result\" must be win, lost or draw");
    }
    // A distance of 0 leaves the stored maximum alone, since that column starts at 0 and saved
    // shots are not negative. A draw adds to neither count but still creates the missing rows.
    Count(c, userid, column, 0);
    return ServiceReply::Bool(true);
}

ServiceReply GetPlayer(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c);
    const std::string period = PeriodOf(c.form, c.nowTicks);
    // The period is tested in the join condition and not in WHERE, so a player without counts for
    // it still gives one row, and COALESCE turns its missing counts into 0.
    auto select = c.db.Prepare(
        "SELECT p.Nick, p.Handicap, COALESCE(r.bogey, 0), COALESCE(r.par, 0),"
        " COALESCE(r.birdie, 0), COALESCE(r.eagle, 0), COALESCE(r.albatross, 0),"
        " COALESCE(r.condor, 0), COALESCE(r.ace, 0), COALESCE(r.distance, 0),"
        " COALESCE(r.wins, 0), COALESCE(r.losses, 0) FROM players p LEFT JOIN record_counts r"
        " ON r.userid = p.Userid AND r.period = ?2 WHERE p.Userid = ?1");
    select.BindAll(userid, period);
    // The result needs no test, because RequireKnownPlayer has found the player and the LEFT JOIN
    // keeps that row.
    select.Step();
    ordered_json records;
    records["userid"] = userid;
    records["nick"] = select.Text(0);
    records["handicap"] = select.Real(1);
    // The names below must follow the order of the SELECT: nick and handicap take 0 and 1, so
    // bogey is read from 2 and losses from 11.
    int column = 2;
    for (const char* name : {"bogey", "par", "birdie", "eagle", "albatross", "condor", "ace",
                             "distance", "wins", "losses"}) {
        records[name] = select.Int(column++);
    }
    return ServiceReply::Record(records);
}

// The columns the top players may be sorted by; any other text is refused.
const char* TopOrder(const std::string& order) {
    // Returns the literal from the list, since the name ends up in SQL text. Each of these five
    // columns has an index in the schema that starts with the period.
    for (const char* column : {"eagle", "albatross", "condor", "wins", "distance"}) {
        if (order == column) {
            return column;
        }
    }
    throw ServiceRefusal("field \"order\" names no column of the top players");
}

ServiceReply GetTopPlayers(ServiceContext& c) {
    // The player is not required to be known here. In the friends-only case an id without counts
    // gets no rows and a place of 0.
    const std::string& userid = c.form.Require("player");
    const char* order = TopOrder(c.form.Require("order"));
    const std::int32_t offset = c.form.RequireInt32("offset");
    if (offset < 0) {
        throw ServiceRefusal("field \"offset\" must not be negative");
    }
    const std::string period = PeriodOf(c.form, c.nowTicks);
    const bool friendsOnly = c.form.Require("friendsOnly") == "1";

    // Describes the ranking: the rows of one period, ordered by the chosen column with the highest
    // value first. The column list and the join use the aliases r for the counts and p for the
    // players.
    Board board;
    board.table = "record_counts";
    board.scopeColumn = "period";
    board.scopeText = period;
    board.rankColumn = order;
    board.higherIsBetter = true;
    board.columns =
        "COALESCE(p.Nick, ''), COALESCE(p.Handicap, 0), r.eagle, r.albatross, r.condor, r.wins,"
        " r.distance";
    board.joins = "LEFT JOIN players p ON p.Userid = r.userid";

    ordered_json rows = ordered_json::array();
    std::int64_t numRows = 0;
    std::int64_t place = 0;
    auto addRow = [&rows](const std::string& player, const ordered_json& record) {
        ordered_json row = record;
        row["player"] = player;
        rows.push_back(std::move(row));
    };
    // Reads from index 2, as the user id and the ranked value come before board.columns. Nick is
    // 2, handicap 3, eagle 4 and distance 8; the friends-only query below keeps the same layout so
    // that it can share this function.
    auto make = [](Statement& s) {
        ordered_json row;
        row["nick"] = s.Text(2);
        row["eagle"] = s.Int(4);
        row["albatross"] = s.Int(5);
        row["condor"] = s.Int(6);
        row["wins"] = s.Int(7);
        row["distance"] = s.Int(8);
        row["handicap"] = s.Real(3);
        return row;
    };
    if (friendsOnly) {
        // The stand-in keeps no friend lists: a player's friends-only list holds himself.
        auto own = c.db.Prepare("SELECT r.userid, r." + std::string(order) + ", " + board.columns +
                                " FROM record_counts r " + board.joins +
                                " WHERE r.period = ?1 AND r.userid = ?2");
        own.BindAll(period, userid);
        if (own.Step()) {
            numRows = 1;
            place = 1;
            // The list has one entry, so a later offset gets no rows while the total and the place
            // stay 1.
            if (offset == 0) {
                addRow(userid, make(own));
            }
        }
    } else {
        for (const Board::Row& r :
             board.Page(c.db, "", true, offset, RecordsServices::kPageSize, make)) {
            addRow(r.userid, r.record);
        }
        numRows = board.Count(c.db);
        place = board.PlaceOfPlayer(c.db, userid);
    }
    // The dates describe the current week even when the range is "all". Adding 6 to the Monday
    // gives the Sunday that closes it.
    const std::int64_t firstDay = WeekStartDay(c.nowTicks);
    ordered_json list;
    list["rows"] = std::move(rows);
    list["cachedOffset"] = offset;
    list["from"] = DateOfDay(firstDay) + " 00:00:00";
    list["to"] = DateOfDay(firstDay + 6) + " 23:59:59";
    list["numRows"] = numRows;
    list["player"] = place;
    return ServiceReply::Record(list);
}

}  // namespace

void RecordsServices::Register(ServiceRegistry& registry) {
    // The primary key on player and period is what the ON CONFLICT clause in Count refers to. A
    // new sort column in TopOrder needs its own index here to be ranked as the others are.
    registry.AddSchema({"records",
                        {Migration{{"CREATE TABLE record_counts ("
                                    " userid TEXT NOT NULL,"
                                    " period TEXT NOT NULL,"
                                    " bogey INTEGER NOT NULL DEFAULT 0,"
                                    " par INTEGER NOT NULL DEFAULT 0,"
                                    " birdie INTEGER NOT NULL DEFAULT 0,"
                                    " eagle INTEGER NOT NULL DEFAULT 0,"
                                    " albatross INTEGER NOT NULL DEFAULT 0,"
                                    " condor INTEGER NOT NULL DEFAULT 0,"
                                    " ace INTEGER NOT NULL DEFAULT 0,"
                                    " distance INTEGER NOT NULL DEFAULT 0,"
                                    " wins INTEGER NOT NULL DEFAULT 0,"
                                    " losses INTEGER NOT NULL DEFAULT 0,"
                                    " PRIMARY KEY (userid, period)) STRICT",
                                    "CREATE INDEX record_counts_eagle ON record_counts"
                                    " (period, eagle, userid)",
                                    "CREATE INDEX record_counts_albatross ON record_counts"
                                    " (period, albatross, userid)",
                                    "CREATE INDEX record_counts_condor ON record_counts"
                                    " (period, condor, userid)",
                                    "CREATE INDEX record_counts_wins ON record_counts"
                                    " (period, wins, userid)",
                                    "CREATE INDEX record_counts_distance ON record_counts"
                                    " (period, distance, userid)"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "recordsSaveShot", &SaveShot);
    registry.Add(ServiceRoot::Main, "recordsSaveMatch", &SaveMatch);
    registry.Add(ServiceRoot::Main, "recordsGetPlayer", &GetPlayer);
    registry.Add(ServiceRoot::Main, "recordsGetTopPlayers", &GetTopPlayers);
}

}  // namespace golfserver
