/*
 * Keeps the results of tournaments and a separate federation score, and serves them as ranked
 * pages. Three tables back three kinds of board: shot_results, round_results and ulvar. The update
 * handlers check the form and then write one row per player, which for the first two means per
 * tournament as well. The list handlers turn the form into a Board, let it fetch and place a page,
 * reshape the rows and finish with ListOf. PlayerData and NumPlayers look at both tournament
 * tables, since the request does not say which kind is meant.
 */
#include "server/services/ClassificationServices.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/services/Board.h"

namespace golfserver {

namespace {

using nlohmann::ordered_json;

// The limit for the JSON texts in "data" and "strokes", applied before they are parsed.
constexpr std::size_t kMaxDataText = 1024;
// Per-hole values of one round: 18 holes, or the 27 of a long mini-golf course.
constexpr std::size_t kMaxHoles = 27;

// Used by handlers that must not accept an unknown player. Reading handlers mostly skip it and
// answer with place 0 or an empty result instead.
const std::string& RequireKnownPlayer(ServiceContext& c, const std::string& field) {
    const std::string& userid = c.form.RequireNonEmpty(field);
    auto select = c.db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    if (!select.Step()) {
        throw ServiceRefusal("unknown player \"" + userid + "\"");
    }
    return userid;
}

// The user id of a nick; empty when no player has it.
std::string UseridOfNick(Database& db, const std::string& nick) {
    auto select = db.Prepare("SELECT Userid FROM players WHERE Nick = ? LIMIT 1");
    select.Bind(1, nick);
    return select.Step() ? select.Text(0) : std::string();
}

// A negative offset is refused here, so the sum of offset and row index in Board::Page gives a
// real place.
std::int64_t RequireOffset(const Form& form) {
    const std::int32_t offset = form.RequireInt32("offset");
    if (offset < 0) {
        throw ServiceRefusal("field \"offset\" must not be negative");
    }
    return offset;
}

// A limit of 0 is allowed and gives no rows, while the board's size and the asker's place are
// still filled in.
std::int64_t RequireLimit(const Form& form) {
    const std::int32_t limit = form.RequireInt32("limit");
    // SQLite reads a negative LIMIT as no limit at all, so it must not get through to the query.
    if (limit < 0) {
        throw ServiceRefusal("field \"limit\" must not be negative");
    }
    // A larger limit is lowered without a refusal, so a client may get fewer rows than it asked
    // for.
    return std::min<std::int64_t>(limit, ClassificationServices::kMaxLimit);
}

// A page of a board: its rows from `offset`, the board's size and the asker's place.
ordered_json ListOf(Database& db, const Board& board, ordered_json rows, std::int64_t offset,
                    const std::string& asker) {
    ordered_json list;
    list["rows"] = std::move(rows);
    // This is the size of the whole board and not of the page, so a client can work out how many
    // pages there are.
    list["numPlayers"] = board.Count(db);
    // An empty asker, such as a nick nobody has, gives 0 without a query. PlaceOfPlayer also gives
    // 0 for a player who has no row.
    list["playerPos"] = asker.empty() ? 0 : board.PlaceOfPlayer(db, asker);
    list["cachedOffset"] = offset;
    return list;
}

// ---- shot-based boards --------------------------------------------------------------------

Board ShotBoard(std::int32_t tournamentId) {
    Board board;
    board.table = "shot_results";
    board.scopeColumn = "tournamentid";
    board.scopeInt = tournamentId;
    board.rankColumn = "total";
    board.higherIsBetter = true;
    // ShotList reads these by position: they follow userid and total, so the nick is column 2, the
    // handicap 3 and the data 4. COALESCE is needed because the LEFT JOIN keeps results whose
    // player is not in players.
    board.columns = "COALESCE(p.Nick, ''), r.handicap, r.data";
    board.joins = "LEFT JOIN players p ON p.Userid = r.userid";
    return board;
}

// A column checked by ShotOrder and the direction that puts its best rows first.
struct SortColumn {
    std::string column;
    bool descending = true;
};

// The columns a shot-based table may sort by; any other text is refused, so no request text
// reaches the SQL.
SortColumn ShotOrder(const std::string& order) {
    // These texts are column names of shot_results, so a match can be used as it is. A new name
    // here also needs a column and, to keep its pages quick, an index.
    for (const char* points : {"total", "wood", "iron", "pitch", "putt", "zelk"}) {
        if (order == points) {
            return {order, true};
        }
    }
    // Places are derived from the total, so sorting by place means sorting by total.
    if (order == "position") {
        return {"total", true};
    }
    // Handicaps are listed from the lowest up, unlike the point columns.
    if (order == "handicap") {
        return {"handicap", false};
    }
    throw ServiceRefusal("field \"order\" names no column of the board");
}

// Joins the stored ranking data with a place worked out at request time. The place is not stored,
// because another player's result can change it. The record has the same six keys whatever the
// data holds.
ordered_json RankingOf(const std::string& dataText, std::int64_t place, std::int64_t tied) {
    // With exceptions turned off, a text that is not JSON gives a discarded value. That is no
    // object, so the next test replaces it with an empty one and the defaults below apply.
    ordered_json data = ordered_json::parse(dataText, nullptr, false);
    if (!data.is_object()) {
        data = ordered_json::object();
    }
    ordered_json ranking;
    ranking["position"] = place;
    ranking["tiedPlayers"] = tied;
    ranking["points"] = data.value("points", ordered_json::array());
    ranking["achievements"] = data.value("achievements", ordered_json::array());
    ranking["zelk"] = data.value("zelk", 0);
    ranking["total"] = data.value("total", 0);
    return ranking;
}

// Serves both shot-based list handlers. They differ in how they name the asker and in whether the
// client sets the page size.
ordered_json ShotList(Database& db, std::int32_t tournamentId, const std::string& order,
                      std::int64_t offset, std::int64_t limit, const std::string& asker) {
    const Board board = ShotBoard(tournamentId);
    // The order moves the rows but not their places. A page sorted by "putt" still shows each
    // row's place by total, so its places may run 4, 1, 7.
    const SortColumn sort = ShotOrder(order);
    // The maker runs while the statement stands on a row and copies out what is needed. The place
    // and ties are not known yet, so the ranking is built in the loop below.
    const auto page = board.Page(db, sort.column, sort.descending, offset, limit, [](Statement& s) {
        ordered_json row;
        row["nick"] = s.Text(2);
        row["handicap"] = s.Real(3);
        row["data"] = s.Text(4);
        return row;
    });
    ordered_json rows = ordered_json::array();
    for (const Board::Row& r : page) {
        ordered_json row;
        row["userid"] = r.userid;
        row["nick"] = r.record["nick"];
        row["handicap"] = r.record["handicap"];
        row["ranking"] = RankingOf(r.record["data"].get<std::string>(), r.place, r.tied);
        rows.push_back(std::move(row));
    }
    return ListOf(db, board, std::move(rows), offset, asker);
}

// The asker is given by user id and may be unknown, in which case the page is served with a
// playerPos of 0.
ServiceReply AllData(ServiceContext& c) {
    const std::string& userid = c.form.Require("userid");
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    const std::int64_t offset = RequireOffset(c.form);
    const std::string& order = c.form.Require("order");
    const std::int64_t limit = RequireLimit(c.form);
    return ServiceReply::Record(ShotList(c.db, tournamentId, order, offset, limit, userid));
}

ServiceReply AllDataSortable(ServiceContext& c) {
    // The asker is given by nick here, while the boards are keyed by user id. A nick without a
    // player becomes an empty id, so the list is still served.
    const std::string asker = UseridOfNick(c.db, c.form.Require("player"));
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    const std::string& order = c.form.Require("order");
    const std::int64_t offset = RequireOffset(c.form);
    return ServiceReply::Record(
        ShotList(c.db, tournamentId, order, offset, ClassificationServices::kPageSize, asker));
}

// Takes one value of a client's JSON and names it in the refusal. Handlers call it before they
// write, so one bad value rejects the whole result.
std::int32_t RequireSmallInt(const ordered_json& value, const char* what) {
    // A number written as 12.0 is refused too, because the JSON library reads it as floating
    // point.
    if (!value.is_number_integer()) {
        throw ServiceRefusal(std::string("field \"data\": ") + what + " must be integers");
    }
    const auto number = value.get<std::int64_t>();
    // The range is checked on the 64-bit value, before the cast, so that narrowing to 32 bits
    // cannot change the number.
    if (number < -1'000'000 || number > 1'000'000) {
        throw ServiceRefusal(std::string("field \"data\": ") + what + " out of range");
    }
    return static_cast<std::int32_t>(number);
}

// The client sends every result of a tournament game; the board keeps each player's best.
ServiceReply UpdatePlayer(ServiceContext& c) {
    // The checks come first and the write last, so a refusal leaves the stored result as it was.
    const std::string& userid = RequireKnownPlayer(c, "userid");
    const double handicap = c.form.RequireNumber("handicap");
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    const std::string& dataText = c.form.Require("data", kMaxDataText);
    const ordered_json data = ordered_json::parse(dataText, nullptr, false);
    if (!data.is_object()) {
        throw ServiceRefusal("field \"data\" is not a ranking record");
    }
    // The values go to the columns wood, iron, pitch and putt in that order. Places the list does
    // not fill stay 0, so a list of 5 and 3 gives 5, 3, 0, 0.
    std::int32_t points[4] = {0, 0, 0, 0};
    // The stored text is rebuilt from checked values instead of keeping the client's. Unknown keys
    // are dropped, and RankingOf finds the types it expects when it reads the text back.
    ordered_json stored = ordered_json::object();
    for (const char* list : {"points", "achievements"}) {
        const ordered_json values = data.value(list, ordered_json::array());
        // The limit also protects the points array above, which has four elements.
        if (!values.is_array() || values.size() > 4) {
            throw ServiceRefusal(std::string("field \"data\": ") + list +
                                 " must be a list of up to 4 integers");
        }
        ordered_json checked = ordered_json::array();
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::int32_t value = RequireSmallInt(values[i], list);
            checked.push_back(value);
            // Achievements pass the same checks but are kept in the JSON only. The points are also
            // copied to columns, because the board can be sorted by them.
            if (std::string(list) == "points") {
                points[i] = value;
            }
        }
        stored[list] = std::move(checked);
    }
    // The default is a JSON value, not an int, so a value of the wrong type comes back unchanged
    // and is refused by RequireSmallInt. A missing key counts as 0.
    const std::int32_t zelk = RequireSmallInt(data.value("zelk", ordered_json(0)), "zelk");
    const std::int32_t total = RequireSmallInt(data.value("total", ordered_json(0)), "total");
    stored["zelk"] = zelk;
    stored["total"] = total;

    auto existing =
        c.db.Prepare("SELECT total FROM shot_results WHERE tournamentid = ? AND userid = ?");
    existing.BindAll(tournamentId, userid);
    // An equal total keeps the earlier result. With 40 stored, 38 and 40 change nothing and 41
    // replaces the row. The answer is true either way, so the client cannot tell whether its
    // result was kept.
    if (existing.Step() && existing.Int(0) >= total) {
        return ServiceReply::Bool(true);
    }
    // The numbered parameters let the insert and the update share one set of bound values. On a
    // conflict the whole result is replaced, handicap and data included, so the columns and the
    // JSON stay in step.
    c.db.Prepare(
            "INSERT INTO shot_results (tournamentid, userid, handicap, wood, iron, pitch, putt,"
            " zelk, total, data) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
            " ON CONFLICT (tournamentid, userid) DO UPDATE SET handicap = ?3, wood = ?4,"
            " iron = ?5, pitch = ?6, putt = ?7, zelk = ?8, total = ?9, data = ?10")
        .BindAll(tournamentId, userid, handicap, points[0], points[1], points[2], points[3], zelk,
                 total, stored.dump())
        .Run();
    return ServiceReply::Bool(true);
}

// ---- course-round boards ------------------------------------------------------------------

// Stableford counts points, the other scorings count strokes.
bool HigherIsBetter(const std::string& scoring) {
    if (scoring == "Stableford") {
        return true;
    }
    if (scoring == "Match" || scoring == "Medal" || scoring == "None") {
        return false;
    }
    // An unknown scoring is refused, since guessing a direction could turn the ranking upside
    // down.
    throw ServiceRefusal("field \"scoring\" names no scoring");
}

// The scoring comes with each request and is not stored with the rounds. The same rows with totals
// 70 and 75 put 70 first under "Medal" and 75 first under "Stableford".
Board RoundBoard(std::int32_t tournamentId, const std::string& scoring) {
    Board board;
    board.table = "round_results";
    board.scopeColumn = "tournamentid";
    board.scopeInt = tournamentId;
    board.rankColumn = "total";
    board.higherIsBetter = HigherIsBetter(scoring);
    // RoundList reads these as columns 2, 3 and 4, so a change of order must be made in both
    // places.
    board.columns = "COALESCE(p.Nick, ''), r.handicap, r.strokes";
    board.joins = "LEFT JOIN players p ON p.Userid = r.userid";
    return board;
}

ordered_json RoundList(Database& db, std::int32_t tournamentId, const std::string& scoring,
                       const std::string& order, std::int64_t offset, std::int64_t limit,
                       const std::string& asker) {
    // Building the board also checks the scoring, so a wrong one is refused before a query runs.
    const Board board = RoundBoard(tournamentId, scoring);
    // Left empty, this makes the board sort by its ranked column in its own direction, and the
    // value of descending is then ignored. That is what "total", "strokes" and "position" get, so
    // the scoring decides which end comes first.
    std::string sortColumn;
    bool descending = true;
    if (order == "handicap") {
        sortColumn = "handicap";
        descending = false;
    } else if (order != "total" && order != "strokes" && order != "position") {
        throw ServiceRefusal("field \"order\" names no column of the board");
    }
    const auto page = board.Page(db, sortColumn, descending, offset, limit, [](Statement& s) {
        ordered_json row;
        row["nick"] = s.Text(2);
        row["handicap"] = s.Real(3);
        // The strokes were stored as a JSON list and are sent as one. If the text does not parse,
        // the result is no array and the loop below puts an empty list in its place.
        row["strokes"] = ordered_json::parse(s.Text(4), nullptr, false);
        return row;
    });
    ordered_json rows = ordered_json::array();
    for (const Board::Row& r : page) {
        ordered_json row;
        row["position"] = r.place;
        row["nick"] = r.record["nick"];
        ordered_json holes;
        holes["strokes"] =
            r.record["strokes"].is_array() ? r.record["strokes"] : ordered_json::array();
        // The board hands the ranked value over as a double. The totals are 32-bit integers, which
        // a double holds exactly, so the cast back loses nothing.
        holes["total"] = static_cast<std::int64_t>(r.value);
        row["holes"] = std::move(holes);
        // The client gets the total twice, inside "holes" and as the row's own "strokes", which is
        // a number and not the list of holes.
        row["strokes"] = static_cast<std::int64_t>(r.value);
        row["handicap"] = r.record["handicap"];
        rows.push_back(std::move(row));
    }
    ordered_json list = ListOf(db, board, std::move(rows), offset, asker);
    // The stand-in keeps no tournament records, so no course type is known.
    list["gcType"] = "";
    return list;
}

// The asker is named by nick, and the page size is fixed by the server.
ServiceReply ClassicAllDataSortable(ServiceContext& c) {
    const std::string asker = UseridOfNick(c.db, c.form.Require("player"));
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    const std::string& scoring = c.form.Require("scoring");
    const std::string& order = c.form.Require("order");
    const std::int64_t offset = RequireOffset(c.form);
    return ServiceReply::Record(RoundList(c.db, tournamentId, scoring, order, offset,
                                          ClassificationServices::kPageSize, asker));
}

// The asker is named by user id, and the client sets the limit up to the server's maximum. The
// form takes no order, so the rows come by total.
ServiceReply ClassicAllData(ServiceContext& c) {
    const std::string& userid = c.form.Require("userid");
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    const std::string& scoring = c.form.Require("scoring");
    const std::int64_t offset = RequireOffset(c.form);
    const std::int64_t limit = RequireLimit(c.form);
    return ServiceReply::Record(
        RoundList(c.db, tournamentId, scoring, "total", offset, limit, userid));
}

// The stored round of a player; a fixed table asks by nick, the score logic by user id.
ServiceReply HoleData(ServiceContext& c) {
    // The value is tried as a user id first and as a nick only when that finds no round. If one
    // player's nick equals another's user id, the id wins as long as it has a round in this
    // tournament.
    std::string userid = c.form.RequireNonEmpty("userid");
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    auto select = c.db.Prepare(
        "SELECT strokes, total FROM round_results WHERE tournamentid = ? AND userid = ?");
    select.BindAll(tournamentId, userid);
    // On success the statement stays on its row, and the text is read from it at the end. It must
    // not be stepped again before that.
    bool found = select.Step();
    if (!found) {
        const std::string byNick = UseridOfNick(c.db, userid);
        // A nick that is known but has no round in the tournament falls through to the empty
        // answer below.
        if (!byNick.empty()) {
            auto again = c.db.Prepare(
                "SELECT strokes, total FROM round_results WHERE tournamentid = ? AND userid = ?");
            again.BindAll(tournamentId, byNick);
            if (again.Step()) {
                ordered_json round;
                round["strokes"] = ordered_json::parse(again.Text(0), nullptr, false);
                round["total"] = again.Int(1);
                return ServiceReply::Record(round);
            }
        }
    }
    ordered_json round;
    // No round is not an error: the answer is an empty list with a total of 0.
    round["strokes"] =
        found ? ordered_json::parse(select.Text(0), nullptr, false) : ordered_json::array();
    round["total"] = found ? select.Int(1) : 0;
    return ServiceReply::Record(round);
}

// The client sends a round only when it beats the stored one; the form names no scoring, so
// the service keeps the latest round it is sent.
ServiceReply ClassicUpdate(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c, "userid");
    const double handicap = c.form.RequireNumber("handicap");
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    // The field "strokes" holds an object with a list of the same name. A form value of
    // {"strokes":[4,3,5]} is stored as [4,3,5].
    const ordered_json holes =
        ordered_json::parse(c.form.Require("strokes", kMaxDataText), nullptr, false);
    // The order of the tests matters. A text that fails to parse is no object and stops at the
    // first one, and the key must be known to exist before the const object is indexed with it.
    if (!holes.is_object() || !holes.contains("strokes") || !holes["strokes"].is_array() ||
        holes["strokes"].size() > kMaxHoles) {
        throw ServiceRefusal("field \"strokes\" is not a list of up to 27 hole values");
    }
    ordered_json strokes = ordered_json::array();
    for (const ordered_json& value : holes["strokes"]) {
        strokes.push_back(RequireSmallInt(value, "strokes"));
    }
    // The total is taken from the form and not added up from the strokes.
    const std::int32_t total = c.form.RequireInt32("total");
    const double extra = c.form.RequireNumber("extra");
    // There is no comparison with the stored round, unlike in UpdatePlayer, so a later round
    // replaces the earlier one even when it is worse.
    c.db.Prepare(
            "INSERT INTO round_results (tournamentid, userid, handicap, strokes, total, extra)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (tournamentid, userid) DO UPDATE SET"
            " handicap = ?3, strokes = ?4, total = ?5, extra = ?6")
        .BindAll(tournamentId, userid, handicap, strokes.dump(), total, extra)
        .Run();
    return ServiceReply::Bool(true);
}

// ---- both kinds ---------------------------------------------------------------------------

// Always a record: a player without a result on the board is at position 0.
ServiceReply PlayerData(ServiceContext& c) {
    const std::string& userid = c.form.Require("userid");
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    // The shot table is asked first, so a player with results of both kinds in the tournament gets
    // the shot-based one.
    auto shot =
        c.db.Prepare("SELECT data, total FROM shot_results WHERE tournamentid = ? AND userid = ?");
    shot.BindAll(tournamentId, userid);
    if (shot.Step()) {
        const Board board = ShotBoard(tournamentId);
        const double total = shot.Real(1);
        // The place is counted from the total just read, which saves PlaceOfPlayer's second
        // look-up of the same row.
        return ServiceReply::Record(
            RankingOf(shot.Text(0), board.PlaceOf(c.db, total), board.Tied(c.db, total)));
    }
    auto round =
        c.db.Prepare("SELECT total FROM round_results WHERE tournamentid = ? AND userid = ?");
    round.BindAll(tournamentId, userid);
    if (round.Step()) {
        // Without the tournament's scoring the strokes rank lower first.
        const Board board = RoundBoard(tournamentId, "Medal");
        const double total = round.Real(0);
        // A round has no points or achievements, so a record with just the total goes through
        // RankingOf, which fills in the rest with empty lists and 0. Among rounds of 70, 72 and
        // 72, a player with 72 gets position 2 with 2 tied players.
        ordered_json data;
        data["total"] = round.Int(0);
        return ServiceReply::Record(
            RankingOf(data.dump(), board.PlaceOf(c.db, total), board.Tied(c.db, total)));
    }
    // The empty object gives the full record with defaults, so the client can read the same keys
    // as for a ranked player.
    return ServiceReply::Record(RankingOf("{}", 0, 0));
}

ServiceReply NumPlayers(ServiceContext& c) {
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    // The scoring sets only the direction of the ranking, which Count does not use, so "Medal" has
    // no effect on the number.
    return ServiceReply::Int(ShotBoard(tournamentId).Count(c.db) +
                             RoundBoard(tournamentId, "Medal").Count(c.db));
}

// The stand-in keeps no tournament calendar, so no tournament has ended and none is won.
ServiceReply CompetitionsWon(ServiceContext& c) {
    // The returned id is not needed. The call is there so that an unknown player is refused and
    // does not get a 0.
    RequireKnownPlayer(c, "userid");
    return ServiceReply::Int(0);
}

// No tie-break rule applies on the stand-in's boards: ties share the place.
ServiceReply Tiebreak(ServiceContext& c) {
    // The id is checked as in the other tournament services, though the answer does not depend on
    // it.
    c.form.RequireInt32("tournamentid");
    return ServiceReply::Text("");
}

// ---- federation ranking -------------------------------------------------------------------

// The federation score adds up a player's handicap changes, so the lower score (the larger
// improvement) ranks first.
Board FederationBoard() {
    // No scope column is set, so the ranking runs over the whole table, one row per player. With
    // scores -1.5, 0.2 and 0.2 the places are 1, 2 and 2.
    Board board;
    board.table = "ulvar";
    board.rankColumn = "score";
    board.higherIsBetter = false;
    // The handicap comes from the player's record, not from the ranking's table, so the list shows
    // the current one. A player missing from players gets an empty nick and a handicap of 0.
    board.columns = "COALESCE(p.Nick, ''), COALESCE(p.Handicap, 0)";
    board.joins = "LEFT JOIN players p ON p.Userid = r.userid";
    return board;
}

ordered_json FederationList(Database& db, std::int64_t offset, std::int64_t limit,
                            const std::string& asker) {
    const Board board = FederationBoard();
    // The empty sort column selects the ranked order, lowest score first. The false after it has
    // no effect in that case.
    const auto page = board.Page(db, "", false, offset, limit, [](Statement& s) {
        ordered_json row;
        row["nick"] = s.Text(2);
        row["handicap"] = s.Real(3);
        return row;
    });
    ordered_json rows = ordered_json::array();
    for (const Board::Row& r : page) {
        ordered_json row;
        row["position"] = r.place;
        row["userid"] = r.userid;
        row["nick"] = r.record["nick"];
        // The score is sent as a fraction, while the totals of the round boards are cut to whole
        // numbers.
        row["score"] = r.value;
        row["handicap"] = r.record["handicap"];
        rows.push_back(std::move(row));
    }
    return ListOf(db, board, std::move(rows), offset, asker);
}

ServiceReply UlvarAllDataSortable(ServiceContext& c) {
    const std::string& player = c.form.Require("player");
    const std::int64_t offset = RequireOffset(c.form);
    return ServiceReply::Record(
        FederationList(c.db, offset, ClassificationServices::kPageSize, player));
}

// As in the tournament lists, this form lets the client choose the limit and names the asker by
// user id.
ServiceReply UlvarAllData(ServiceContext& c) {
    const std::string& userid = c.form.Require("userid");
    const std::int64_t offset = RequireOffset(c.form);
    const std::int64_t limit = RequireLimit(c.form);
    return ServiceReply::Record(FederationList(c.db, offset, limit, userid));
}

ServiceReply UlvarPlayerPosition(ServiceContext& c) {
    // A player without a score gets 0, which cannot be mistaken for a place because places start
    // at 1.
    return ServiceReply::Int(FederationBoard().PlaceOfPlayer(c.db, c.form.Require("user")));
}

ServiceReply UlvarPlayerData(ServiceContext& c) {
    auto select = c.db.Prepare("SELECT score FROM ulvar WHERE userid = ?");
    select.Bind(1, c.form.Require("userid"));
    // No row gives 0.0, the same answer as a stored score of 0.
    return ServiceReply::Float(select.Step() ? select.Real(0) : 0.0);
}

ServiceReply UlvarUpdate(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c, "userid");
    const double score = c.form.RequireNumber("score");
    // NaN and infinity have no form in JSON and the library would write them as null, so the lists
    // could not carry such a score.
    if (!std::isfinite(score)) {
        throw ServiceRefusal("field \"score\" is not a finite number");
    }
    // The value sent replaces the stored score; nothing is added up here.
    c.db.Prepare(
            "INSERT INTO ulvar (userid, score) VALUES (?1, ?2)"
            " ON CONFLICT (userid) DO UPDATE SET score = ?2")
        .BindAll(userid, score)
        .Run();
    return ServiceReply::Bool(true);
}

}  // namespace

void ClassificationServices::Register(ServiceRegistry& registry) {
    // The primary keys on tournament and player are what the ON CONFLICT clauses rely on, and they
    // hold a player to one row per tournament. The other indexes start with the scope, then a
    // sortable column, then userid, which is the order Board::Page asks for. A column without such
    // an index would make SQLite sort the whole tournament for one page. The table ulvar has no
    // scope, so its index starts with the score.
    registry.AddSchema(
        {"classification",
         {Migration{
             {"CREATE TABLE shot_results ("
              " tournamentid INTEGER NOT NULL,"
              " userid TEXT NOT NULL,"
              " handicap REAL NOT NULL,"
              " wood INTEGER NOT NULL,"
              " iron INTEGER NOT NULL,"
              " pitch INTEGER NOT NULL,"
              " putt INTEGER NOT NULL,"
              " zelk INTEGER NOT NULL,"
              " total INTEGER NOT NULL,"
              " data TEXT NOT NULL,"
              " PRIMARY KEY (tournamentid, userid)) STRICT",
              "CREATE INDEX shot_results_total ON shot_results (tournamentid, total, userid)",
              "CREATE INDEX shot_results_wood ON shot_results (tournamentid, wood, userid)",
              "CREATE INDEX shot_results_iron ON shot_results (tournamentid, iron, userid)",
              "CREATE INDEX shot_results_pitch ON shot_results (tournamentid, pitch, userid)",
              "CREATE INDEX shot_results_putt ON shot_results (tournamentid, putt, userid)",
              "CREATE INDEX shot_results_zelk ON shot_results (tournamentid, zelk, userid)",
              "CREATE INDEX shot_results_handicap ON shot_results (tournamentid, handicap, userid)",
              "CREATE TABLE round_results ("
              " tournamentid INTEGER NOT NULL,"
              " userid TEXT NOT NULL,"
              " handicap REAL NOT NULL,"
              " strokes TEXT NOT NULL,"
              " total INTEGER NOT NULL,"
              " extra REAL NOT NULL,"
              " PRIMARY KEY (tournamentid, userid)) STRICT",
              "CREATE INDEX round_results_total ON round_results (tournamentid, total, userid)",
              "CREATE INDEX round_results_handicap ON round_results"
              " (tournamentid, handicap, userid)",
              "CREATE TABLE ulvar ("
              " userid TEXT PRIMARY KEY NOT NULL,"
              " score REAL NOT NULL) STRICT",
              "CREATE INDEX ulvar_score ON ulvar (score, userid)"},
             nullptr}}});
    registry.Add(ServiceRoot::Main, "competitionsAllData", &AllData);
    // Both names share one handler, so a change to AllData reaches clients that call either.
    registry.Add(ServiceRoot::Main, "competitionsAllData2019", &AllData);
    registry.Add(ServiceRoot::Main, "competitionsAllDataSortable", &AllDataSortable);
    registry.Add(ServiceRoot::Main, "competitionsUpdatePlayer", &UpdatePlayer);
    registry.Add(ServiceRoot::Main, "competitionsPlayerData", &PlayerData);
    // No final phases exist on the stand-in, so the check answers the board as it stands.
    registry.Add(ServiceRoot::Main, "competitionsPlayerDataCheck", &PlayerData);
    registry.Add(ServiceRoot::Main, "competitionsGetNumPlayers", &NumPlayers);
    registry.Add(ServiceRoot::Main, "competitionsWon", &CompetitionsWon);
    registry.Add(ServiceRoot::Main, "competitionsTiebreak", &Tiebreak);
    // These four names work on round_results, while the list and update names above them work on
    // shot_results. A result sent to one kind does not appear in the lists of the other.
    registry.Add(ServiceRoot::Main, "classicCompetitionsAllDataSortable", &ClassicAllDataSortable);
    registry.Add(ServiceRoot::Main, "classicCompetitionsAllData", &ClassicAllData);
    registry.Add(ServiceRoot::Main, "classicCompetitionsHoleData", &HoleData);
    registry.Add(ServiceRoot::Main, "classicCompetitionsUpdate", &ClassicUpdate);
    registry.Add(ServiceRoot::Main, "ulvarAllDataSortable", &UlvarAllDataSortable);
    registry.Add(ServiceRoot::Main, "ulvarAllData", &UlvarAllData);
    registry.Add(ServiceRoot::Main, "ulvarPlayerPosition", &UlvarPlayerPosition);
    registry.Add(ServiceRoot::Main, "ulvarPlayerData", &UlvarPlayerData);
    registry.Add(ServiceRoot::Main, "ulvarUpdate", &UlvarUpdate);
}

}  // namespace golfserver
