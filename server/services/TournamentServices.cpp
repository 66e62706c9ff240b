/*
 * Answers the game's tournament requests from the database: filtered lists, course and hole data,
 * reward claims, friends' tournaments, and opens with their sign-up, boards and prizes. A
 * tournament is held twice, as columns for the queries and as a JSON record for the client, so a
 * change to one must be carried to the other. Handlers share no state but the database and turn
 * down bad input by throwing ServiceRefusal. CheckState moves things forward: it settles ended
 * tournaments, creates the claim rows that UpdateRewards later marks, and takes an open from
 * qualifying to its final.
 */
#include "server/services/TournamentServices.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/AsciiText.h"
#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/Statement.h"
#include "server/services/CourseServices.h"
#include "server/services/TournamentSeed.h"

namespace golfserver {

namespace {

using nlohmann::ordered_json;

// The filters field carries a whole JSON record and so gets a far larger limit than user ids and
// single words, which use kMaxWord.
constexpr std::size_t kMaxFilterText = 4096;
constexpr std::size_t kMaxWord = 64;

// Sign-up states, as the client numbers them.
enum Status { kAvailable = 0, kNotInscribed = 1, kNotQualified = 2, kComplete = 3, kQualified = 4 };

// The time comes from the request's context, so repeated calls within one request agree. The
// result is compared as text with start_date and end_date and must therefore keep their
// year-first, fixed-width form.
std::string Now(const ServiceContext& c) {
    return ServerClock::Format(c.nowTicks);
}

// Handlers call this before they write rows under a user id, so claims and sign-ups are not made
// for unknown players. It returns a reference, which must not be kept beyond the request.
const std::string& RequireKnownPlayer(ServiceContext& c, const std::string& field) {
    const std::string& userid = c.form.RequireNonEmpty(field, kMaxWord);
    auto select = c.db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    if (!select.Step()) {
        throw ServiceRefusal("unknown player \"" + userid + "\"");
    }
    return userid;
}

// A user without a player row counts as 48, the same figure the seed puts in a tournament's
// handicap field. FilterList needs this because it does not check its user against the players
// table.
double HandicapOf(Database& db, const std::string& userid) {
    auto select = db.Prepare("SELECT Handicap FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    return select.Step() ? select.Real(0) : 48.0;
}

// The false argument makes the parser return a discarded value instead of throwing. Turning that,
// and any JSON that is not an object, into an empty object matters because value() with a default
// throws on anything but an object.
ordered_json ParseRecord(const std::string& text) {
    ordered_json record = ordered_json::parse(text, nullptr, false);
    return record.is_object() ? record : ordered_json::object();
}

// A tournament as the list code needs it: the client's record plus the columns that decide its
// phase. endDate is declared before startDate, whereas the queries select start_date first, so the
// brace initialisers below take column 2 before column 1. Reordering either side alone would swap
// the dates unnoticed, as both are strings.
struct Row {
    ordered_json record;
    std::string endDate;
    std::string startDate;
    bool closed = false;
};

// where is joined to the SQL as it stands, so it must begin with a space and hold program text; a
// value belongs in bound, which fills the first parameter. An empty bound means there is nothing
// to bind. Ordering by id gives Order a fixed starting sequence for its ties.
std::vector<Row> Select(Database& db, const std::string& where, const std::string& bound = {}) {
    auto select = db.Prepare("SELECT record, start_date, end_date, is_closed FROM tournaments" +
                             where + " ORDER BY id");
    if (!bound.empty()) {
        select.Bind(1, bound);
    }
    std::vector<Row> rows;
    while (select.Step()) {
        rows.push_back(
            {ParseRecord(select.Text(0)), select.Text(2), select.Text(1), select.Int(3) != 0});
    }
    return rows;
}

std::optional<Row> Find(Database& db, std::int32_t id) {
    auto select =
        db.Prepare("SELECT record, start_date, end_date, is_closed FROM tournaments WHERE id = ?");
    select.Bind(1, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    return Row{ParseRecord(select.Text(0)), select.Text(2), select.Text(1), select.Int(3) != 0};
}

// For handlers that cannot go on without the tournament. TournamentDataService calls Find directly
// instead, since there an unknown id has an answer of its own.
Row RequireTournament(Database& db, std::int32_t id) {
    auto row = Find(db, id);
    if (!row) {
        throw ServiceRefusal("unknown tournament " + std::to_string(id));
    }
    return *row;
}

// Empty pieces are dropped and spaces are kept: "1,,3" gives "1" and "3", an empty text gives no
// pieces, and "1, 3" gives "1" and " 3". When no comma is left, comma is set to the text's size,
// so begin becomes size + 1 and the loop ends.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t comma = text.find(',', begin);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        std::string piece = text.substr(begin, comma - begin);
        if (!piece.empty()) {
            pieces.push_back(std::move(piece));
        }
        begin = comma + 1;
    }
    return pieces;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// std::stoi throws both for text without a leading number and for one too large for an int; either
// becomes a refusal that names the value.
int IntValue(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        throw ServiceRefusal("filter value \"" + text + "\" is no number");
    }
}

// Pending, running or ended by the server's clock; both ends belong to the tournament.
enum class Phase { Pending, Running, Ended };
// With an end of 23:59:59 that second is still Running and the next is Ended. CheckState selects
// with end_date < now, the same bound, so it does not settle a tournament that is still Running
// here. is_closed is left out of this answer, and callers that care test row.closed themselves.
Phase PhaseOf(const Row& row, const std::string& now) {
    if (now < row.startDate) {
        return Phase::Pending;
    }
    return now <= row.endDate ? Phase::Running : Phase::Ended;
}

// Whether a tournament passes one filter; unknown keys and empty values let everything pass.
bool Passes(const Row& row, const std::string& key, const std::string& value,
            const std::string& now) {
    if (value.empty()) {
        return true;
    }
    const ordered_json& r = row.record;
    if (key == "scoretype") {
        return Contains(SplitList(value), r.value("scoreType", ""));
    }
    if (key == "golfcoursetype") {
        return Contains(SplitList(value), r.value("golfCourseType", ""));
    }
    if (key == "course") {
        const std::string course = AsciiText::Lower(r.value("course", ""));
        for (const std::string& word : SplitList(AsciiText::Lower(value))) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. "forest" accepts ForestClassic and ForestPG, while "zelk" does not accept
            // ForestZELK.
            if (course.rfind(word, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    // One club in common is enough: "wood" accepts a tournament for "wood,iron,pitch,putt". A
    // tournament whose club field is empty passes no club filter that has a value.
    if (key == "club") {
        const std::vector<std::string> clubs = SplitList(r.value("club", ""));
        for (const std::string& club : SplitList(value)) {
            if (Contains(clubs, club)) {
                return true;
            }
        }
        return false;
    }
    if (key == "holes") {
        return Contains(SplitList(value), r.value("holes", ""));
    }
    if (key == "holeset") {
        return Contains(SplitList(value), r.value("holeSet", ""));
    }
    // A value other than the three known words lets nothing pass, unlike an unknown filter key.
    if (key == "scratch") {
        const bool scratch = r.value("scratch", false);
        return value == "all" || (value == "scratch" && scratch) ||
               (value == "handicap" && !scratch);
    }
    // The value is an upper limit on the fee here, but a lower limit on the tournament's handicap
    // in the next test: a handicap of 48 passes "36" and fails "50".
    if (key == "zelkfees") {
        return r.value("zelkFees", 0) <= IntValue(value);
    }
    if (key == "handicap") {
        return r.value("handicap", 0) >= IntValue(value);
    }
    // A closed tournament counts as ended whatever its dates say. "active" includes tournaments
    // that have not begun, while "day" wants them under way, so the seeded final passes "active"
    // but not "day" before its start. Other values do not filter.
    if (key == "enddate") {
        const Phase phase = PhaseOf(row, now);
        const bool ended = phase == Phase::Ended || row.closed;
        if (value == "active") {
            return !ended;
        }
        if (value == "inactive") {
            return ended;
        }
        if (value == "day") {
            return phase == Phase::Running && !row.closed;
        }
        return true;
    }
    return true;
}

// The filter record the client sends: {"filters": [{"key": ..., "value": ...}, ...]}.
std::vector<std::pair<std::string, std::string>> ReadFilters(const std::string& text) {
    const ordered_json json = ordered_json::parse(text, nullptr, false);
    // The order of these tests matters: json is const, and operator[] on a const object must not
    // be used with a missing key, so contains has to come first. Text that does not parse yields a
    // discarded value and is refused by the first test. An empty filters array is accepted and
    // lets every tournament pass.
    if (!json.is_object() || !json.contains("filters") || !json["filters"].is_array()) {
        throw ServiceRefusal("field \"filters\" is no filter record");
    }
    std::vector<std::pair<std::string, std::string>> filters;
    for (const auto& f : json["filters"]) {
        if (!f.is_object() || !f.contains("key") || !f["key"].is_string() || !f.contains("value") ||
            !f["value"].is_string()) {
            throw ServiceRefusal("a filter needs a text key and value");
        }
        filters.emplace_back(f["key"].get<std::string>(), f["value"].get<std::string>());
    }
    return filters;
}

// Ended and closed tournaments first (by their end), then the running ones, then those to come:
// the carousel opens on the first that can still be played.
void Order(std::vector<Row>& rows, const std::string& now) {
    auto rank = [&](const Row& row) {
        const Phase phase = PhaseOf(row, now);
        if (row.closed || phase == Phase::Ended) {
            return 0;
        }
        return phase == Phase::Running ? 1 : 2;
    };
    // The sort must be stable: running tournaments compare equal to each other, as do those to
    // come, and so keep the id order that Select gave them. Only rows of rank 0 are compared by
    // end date, which puts the latest ended one right before the first playable one.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int ra = rank(a);
        const int rb = rank(b);
        if (ra != rb) {
            return ra < rb;
        }
        return ra == 0 && a.endDate < b.endDate;
    });
}

// The array is created before the loop so that an empty list is sent as an empty array and not as
// null.
ordered_json ListOf(const std::vector<Row>& rows) {
    ordered_json list;
    list["rows"] = ordered_json::array();
    for (const Row& row : rows) {
        list["rows"].push_back(row.record);
    }
    return list;
}

bool IsFriendOf(Database& db, const std::string& host, const std::string& user) {
    if (host == user) {
        return true;
    }
    // The friends' table belongs to the club house; without it only the host sees his own.
    auto exists =
        db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'friends'");
    // SQLite refuses to prepare a statement that names a missing table, so the table is looked up
    // before the query on friends is made.
    if (!exists.Step()) {
        return false;
    }
    // The direction counts: the row must be the host's entry for the user and be confirmed. An
    // entry held only under the user's own id does not open the host's tournaments to him.
    auto select =
        db.Prepare("SELECT 1 FROM friends WHERE userid = ? AND friendid = ? AND confirmed = 1");
    select.BindAll(host, user);
    return select.Step();
}

// The handicap board of a phase whose band holds the player's handicap; 0 without one.
int BandBoard(Database& db, int phaseId, double handicap) {
    auto select = db.Prepare(
        "SELECT board_id, segment, handicap, handicap_sup FROM boards WHERE phase_id = ? AND"
        " segment > 0 ORDER BY segment");
    select.Bind(1, phaseId);
    struct Board {
        int id, segment, handicap, handicapSup;
    };
    // The boards are collected first because the test for segment 2 depends on how many there are.
    std::vector<Board> boards;
    while (select.Step()) {
        boards.push_back({static_cast<int>(select.Int(0)), static_cast<int>(select.Int(1)),
                          static_cast<int>(select.Int(2)), static_cast<int>(select.Int(3))});
    }
    for (const Board& b : boards) {
        // With two boards of limit 18, 17.9 goes to the first and 18.0 to the second. With three
        // and limits 12 and 24, the second takes 12 to 24 with both ends included, and the third
        // takes anything above 24. Each board is tested against its own row, so the limits must be
        // repeated consistently across the phase's boards.
        const bool holds = b.segment == 1   ? handicap < b.handicap
                           : b.segment == 2 ? (boards.size() == 2 ? handicap >= b.handicap
                                                                  : handicap >= b.handicap &&
                                                                        handicap <= b.handicapSup)
                                            : handicap > b.handicapSup;
        if (holds) {
            return b.id;
        }
    }
    return 0;
}

// ---- lists and records ---------------------------------------------------------------------

ServiceReply TournamentDataService(ServiceContext& c) {
    const auto row = Find(c.db, c.form.RequireInt32("id"));
    // An unknown id is answered with the text null, not with a refusal.
    return row ? ServiceReply::Record(row->record) : ServiceReply::Text("null");
}

ServiceReply PlayedTournaments(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c, "userid");
    const std::string& scoreType = c.form.RequireNonEmpty("scoretype", kMaxWord);
    // EXISTS keeps a tournament to one row however many results the player has in it; a join would
    // repeat it. Both result tables are searched because shots and course rounds are stored apart.
    auto select = c.db.Prepare(
        "SELECT t.record, t.start_date, t.end_date, t.is_closed FROM tournaments t"
        " WHERE t.score_type = ? AND (EXISTS (SELECT 1 FROM shot_results s WHERE"
        " s.tournamentid = t.id AND s.userid = ?) OR EXISTS (SELECT 1 FROM round_results r"
        " WHERE r.tournamentid = t.id AND r.userid = ?)) ORDER BY t.id");
    select.BindAll(scoreType, userid, userid);
    std::vector<Row> rows;
    while (select.Step()) {
        rows.push_back(
            {ParseRecord(select.Text(0)), select.Text(2), select.Text(1), select.Int(3) != 0});
    }
    return ServiceReply::Record(ListOf(rows));
}

// Serves both list requests. The user's access to friends' tournaments is settled first, then the
// filters, and for opens the choice of phase comes last. An open therefore drops out of the list
// when a filter removes the phase that is current.
ServiceReply FilterList(ServiceContext& c, bool open) {
    const auto filters = ReadFilters(c.form.Require("filters", kMaxFilterText));
    const std::string& user = c.form.Require("user", kMaxWord);
    const std::string now = Now(c);
    std::vector<Row> rows;
    // is_qualifying marks either phase of an open here, not just the qualifying one. The loop
    // moves each accepted row out, so the reference r must not be used after the push_back.
    for (Row& row : Select(c.db, open ? " WHERE is_qualifying = 1" : " WHERE is_qualifying = 0")) {
        const ordered_json& r = row.record;
        if (r.value("friendsOnly", 0) == 1 && !IsFriendOf(c.db, r.value("host", ""), user)) {
            continue;
        }
        const bool passes = std::all_of(filters.begin(), filters.end(), [&](const auto& f) {
            return Passes(row, f.first, f.second, now);
        });
        if (passes) {
            rows.push_back(std::move(row));
        }
    }
    if (open) {
        // One phase per open tournament: the one its current round names.
        std::vector<Row> current;
        for (Row& row : rows) {
            auto select = c.db.Prepare("SELECT current_round_type FROM opens WHERE open_id = ?");
            select.Bind(1, row.record.value("openId", 0));
            const std::string round = select.Step() ? select.Text(0) : "qualify";
            // Two booleans are compared: in the final round the final is kept, in any other the
            // qualifying phase. While the seeded open is at "qualify", tournament 8 gives false ==
            // false and stays, and tournament 11 gives true == false and goes.
            if (row.record.value("isOpenFinal", false) == (round == "final")) {
                // The board depends on who is asking, so it is put into this answer only; the
                // stored record keeps its own value. It is 0 when the phase has no handicap board
                // that fits.
                row.record["handicapTournamentId"] =
                    BandBoard(c.db, row.record.value("id", 0), HandicapOf(c.db, user));
                current.push_back(std::move(row));
            }
        }
        rows = std::move(current);
    }
    Order(rows, now);
    return ServiceReply::Record(ListOf(rows));
}

// The holes of a tournament in play order: its own list of hole numbers, or the whole course.
ordered_json HolesOf(Database& db, std::int32_t id) {
    auto t = db.Prepare("SELECT course_id, hole_nums FROM tournaments WHERE id = ?");
    t.Bind(1, id);
    if (!t.Step()) {
        throw ServiceRefusal("unknown tournament " + std::to_string(id));
    }
    const std::string course = t.Text(0);
    std::vector<std::string> nums = SplitList(t.Text(1));
    // The rows come in order of hole number and hole_nums only selects among them, so a list of
    // "3,1" gives hole 1 and then hole 3.
    auto holes = db.Prepare(std::string("SELECT ") + CourseServices::kHoleColumns +
                            " FROM holes WHERE course = ? ORDER BY holeNum");
    holes.Bind(1, course);
    ordered_json rows = ordered_json::array();
    while (holes.Step()) {
        // Reads the hole number by position, so it must remain the second column of
        // CourseServices::kHoleColumns.
        const int holeNum = static_cast<int>(holes.Int(1));
        if (!nums.empty() && !Contains(nums, std::to_string(holeNum))) {
            continue;
        }
        rows.push_back(CourseServices::HoleRecord(holes));
    }
    return rows;
}

// The hole count and the par cover only the holes that HolesOf keeps: a tournament with the hole
// list "1" reports the par of that hole, not of the course.
ServiceReply CourseInfo(ServiceContext& c) {
    const std::int32_t id = c.form.RequireInt32("id");
    const Row row = RequireTournament(c.db, id);
    const ordered_json holes = HolesOf(c.db, id);
    int par = 0;
    for (const auto& hole : holes) {
        par += hole.value("par", 0);
    }
    ordered_json info;
    info["name"] = row.record.value("name", "");
    info["numHoles"] = holes.size();
    info["parTotal"] = par;
    return ServiceReply::Record(info);
}

ServiceReply HolesInfo(ServiceContext& c) {
    const std::int32_t id = c.form.RequireInt32("id");
    const std::int32_t offset = c.form.RequireInt32("offset");
    const std::int32_t limit = c.form.RequireInt32("limit");
    // Checked before the casts below, where a negative number would turn into a huge unsigned one.
    if (offset < 0 || limit < 0) {
        throw ServiceRefusal("offset and limit must not be negative");
    }
    const ordered_json holes = HolesOf(c.db, id);
    ordered_json list;
    list["rows"] = ordered_json::array();
    // Sends at most 18 holes whatever the limit. For an 18-hole course, offset 9 with limit 50
    // allows indexes 9 to 26, and the list's size ends it at 17. An offset past the end gives an
    // empty list.
    for (std::size_t i = static_cast<std::size_t>(offset);
         i < holes.size() &&
         i < static_cast<std::size_t>(offset) + static_cast<std::size_t>(std::min(limit, 18));
         ++i) {
        list["rows"].push_back(holes[i]);
    }
    return ServiceReply::Record(list);
}

ServiceReply GCType(ServiceContext& c) {
    const Row row = RequireTournament(c.db, c.form.RequireInt32("id"));
    return ServiceReply::Text(row.record.value("golfCourseType", "None"));
}

// ---- state and rewards ---------------------------------------------------------------------

// The players of a board, best first; a course round counts fewer strokes better.
std::vector<std::string> RankedPlayers(Database& db, int boardId) {
    // Course rounds are ranked by the lowest total and shots by the highest, with ties broken by
    // user id so that repeated calls agree on who makes a cut-off. Should an id have both kinds of
    // result, the rounds come first and a player may appear twice; the callers allow for that with
    // INSERT OR IGNORE and a set.
    std::vector<std::string> players;
    auto rounds = db.Prepare(
        "SELECT userid FROM round_results WHERE tournamentid = ? ORDER BY total ASC, userid");
    rounds.Bind(1, boardId);
    while (rounds.Step()) {
        players.push_back(rounds.Text(0));
    }
    auto shots = db.Prepare(
        "SELECT userid FROM shot_results WHERE tournamentid = ? ORDER BY total DESC, userid");
    shots.Bind(1, boardId);
    while (shots.Step()) {
        players.push_back(shots.Text(0));
    }
    return players;
}

// Ended tournaments get a claim row for every player with a result, once; an open tournament
// whose qualifying phase has ended gets its qualifiers and moves to its final.
ServiceReply CheckState(ServiceContext& c) {
    const std::string now = Now(c);
    auto ended = c.db.Prepare("SELECT id FROM tournaments WHERE settled = 0 AND end_date < ?");
    ended.Bind(1, now);
    // The ids are gathered before anything is written, so that the updates do not change the table
    // while the query is still stepping through it.
    std::vector<int> ids;
    while (ended.Step()) {
        ids.push_back(static_cast<int>(ended.Int(0)));
    }
    for (int id : ids) {
        // The claim rows are written before settled is set. If the work stops in between, the next
        // call selects the tournament again, and INSERT OR IGNORE leaves existing claims and their
        // claimed flag as they are.
        for (const std::string& userid : RankedPlayers(c.db, id)) {
            c.db.Prepare(
                    "INSERT OR IGNORE INTO reward_claims (tournamentid, userid, claimed)"
                    " VALUES (?, ?, 0)")
                .BindAll(id, userid)
                .Run();
        }
        c.db.Prepare("UPDATE tournaments SET settled = 1 WHERE id = ?").Bind(1, id).Run();
    }
    // is_final = 0 is needed because the seed marks both phases of an open as qualifying; without
    // it the final's end date would be tested too. Only opens still at 'qualify' are found, so
    // each is moved on once.
    auto opens = c.db.Prepare(
        "SELECT o.open_id, o.qualify_scratch, o.qualify_handicap FROM opens o JOIN tournaments t"
        " ON t.open_id = o.open_id AND t.is_qualifying = 1 AND t.is_final = 0"
        " WHERE o.current_round_type = 'qualify' AND t.end_date < ?");
    opens.Bind(1, now);
    struct Open {
        int id, scratch, handicap;
    };
    std::vector<Open> due;
    while (opens.Step()) {
        due.push_back({static_cast<int>(opens.Int(0)), static_cast<int>(opens.Int(1)),
                       static_cast<int>(opens.Int(2))});
    }
    for (const Open& open : due) {
        // A set, because a player can place on the scratch board and on a handicap board and must
        // count once. With the seeded numbers, three from each of boards 8, 9 and 10 make at most
        // nine qualifiers.
        std::set<std::string> qualified;
        auto boards = c.db.Prepare(
            "SELECT b.board_id, b.segment FROM boards b JOIN tournaments t ON t.id = b.phase_id"
            " WHERE t.open_id = ? AND t.is_final = 0");
        boards.Bind(1, open.id);
        while (boards.Step()) {
            const int count = boards.Int(1) == 0 ? open.scratch : open.handicap;
            const auto players = RankedPlayers(c.db, static_cast<int>(boards.Int(0)));
            for (std::size_t i = 0; i < players.size() && i < static_cast<std::size_t>(count);
                 ++i) {
                qualified.insert(players[i]);
            }
        }
        auto signups = c.db.Prepare("SELECT userid FROM open_signups WHERE open_id = ?");
        signups.Bind(1, open.id);
        std::vector<std::string> users;
        while (signups.Step()) {
            users.push_back(signups.Text(0));
        }
        // Only existing sign-ups are updated. A player who ranks high enough without having signed
        // up gets no row here, and so does not count as qualified later.
        for (const std::string& user : users) {
            c.db.Prepare("UPDATE open_signups SET status = ? WHERE open_id = ? AND userid = ?")
                .BindAll(qualified.count(user) != 0 ? kQualified : kNotQualified, open.id, user)
                .Run();
        }
        // Moving the round comes last, after the statuses are written, since it takes the open out
        // of the query above. From then on Inscription refuses new players and the lists show the
        // final.
        c.db.Prepare("UPDATE opens SET current_round_type = 'final' WHERE open_id = ?")
            .Bind(1, open.id)
            .Run();
    }
    return ServiceReply::Bool(true);
}

// numRows 0 means there is no claim row: the player has no result, or CheckState has not settled
// the tournament yet. It is kept apart from a claim that exists but has not been marked.
ServiceReply ClaimedRewards(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c, "userid");
    auto select =
        c.db.Prepare("SELECT claimed FROM reward_claims WHERE tournamentid = ? AND userid = ?");
    select.BindAll(c.form.RequireInt32("tournamentid"), userid);
    ordered_json status;
    const bool found = select.Step();
    status["numRows"] = found ? 1 : 0;
    status["rewardClaimed"] = found && select.Int(0) != 0;
    return ServiceReply::Record(status);
}

// True only for the request that marks the claim: a retried or second claim answers false, so
// the client pays a reward once.
ServiceReply UpdateRewards(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c, "userid");
    const std::int32_t tournamentId = c.form.RequireInt32("tournamentid");
    const std::int32_t claimed = c.form.RequireInt32("rewardclaimed");
    if (claimed != 0 && claimed != 1) {
        throw ServiceRefusal("field \"rewardclaimed\" must be 0 or 1");
    }
    auto select =
        c.db.Prepare("SELECT claimed FROM reward_claims WHERE tournamentid = ? AND userid = ?");
    select.BindAll(tournamentId, userid);
    // A missing claim row and an unchanged value both answer false without writing. For a row at
    // 0, the first request with 1 answers true and its repeat finds 1 already there and answers
    // false.
    if (!select.Step() || select.Int(0) == claimed) {
        return ServiceReply::Bool(false);
    }
    c.db.Prepare("UPDATE reward_claims SET claimed = ? WHERE tournamentid = ? AND userid = ?")
        .BindAll(claimed, tournamentId, userid)
        .Run();
    return ServiceReply::Bool(true);
}

// Makes a friends' tournament as a copy of an existing one, running from now for the given number
// of days. The reply says only that it was made; the client does not get the new id from it.
ServiceReply CreateFriends(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c, "userid");
    const Row parent = RequireTournament(c.db, c.form.RequireInt32("parenttournamentid"));
    const std::int32_t days = c.form.RequireInt32("duration");
    if (days < 1 || days > TournamentServices::kMaxFriendsDays) {
        throw ServiceRefusal("field \"duration\" must be 1 to " +
                             std::to_string(TournamentServices::kMaxFriendsDays) + " days");
    }
    const std::string& valuable = c.form.Require("valuable", kMaxWord);
    // COALESCE gives 1 for an empty table. After the seed the highest id is 11, so the first copy
    // gets 12, which also keeps it clear of the seeded board ids 9 and 10.
    auto next = c.db.Prepare("SELECT COALESCE(MAX(id), 0) + 1 FROM tournaments");
    next.Step();
    const int id = static_cast<int>(next.Int(0));
    // Whatever is not overwritten below, such as course, clubs and reward numbers, is taken over
    // from the parent. friendsOnly and host have to be set in the record as well as in the
    // columns, because FilterList reads them from the record.
    ordered_json record = parent.record;
    const std::string start = Now(c);
    const std::string end = ServerClock::Format(c.nowTicks + days * ServerClock::kTicksPerDay);
    record["id"] = id;
    record["friendsOnly"] = 1;
    record["host"] = userid;
    record["userid"] = userid;
    record["parentTournamentId"] = parent.record.value("id", 0);
    record["startDate"] = start;
    record["endDate"] = end;
    // Only type takes the client's text. scoreType, which the filters and the score_type column
    // use, stays that of the parent.
    record["type"] = valuable;
    // The course id and the hole list exist only as columns and not in the record, so they are
    // read from the parent's row. The statement must stay on that row until the insert below has
    // taken both texts.
    auto course = c.db.Prepare("SELECT course_id, hole_nums FROM tournaments WHERE id = ?");
    course.Bind(1, parent.record.value("id", 0));
    course.Step();
    c.db.Prepare(
            "INSERT INTO tournaments (id, score_type, golf_course_type, course, course_id,"
            " hole_nums, start_date, end_date, is_closed, friends_only, host, is_qualifying,"
            " is_final, open_id, settled, record) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?, 0, 0, 0,"
            " 0, ?)")
        .BindAll(id, record.value("scoreType", ""), record.value("golfCourseType", ""),
                 record.value("course", ""), course.Text(0), course.Text(1), start, end, userid,
                 record.dump())
        .Run();
    return ServiceReply::Bool(true);
}

// ---- open tournaments ----------------------------------------------------------------------

// The open tournament of a phase or of one of its boards; 0 when the id is neither.
int OpenOfBoard(Database& db, int id) {
    // One parameter serves as a tournament id and as a board id: 8 is a phase of open 1, 9 is a
    // board of phase 8 and leads to the same open, and 1 is an ordinary tournament whose open_id
    // is 0. This relies on a board never sharing its id with an unrelated tournament.
    auto select = db.Prepare(
        "SELECT t.open_id FROM tournaments t WHERE t.id = ? OR t.id = (SELECT phase_id FROM"
        " boards WHERE board_id = ?) LIMIT 1");
    select.BindAll(id, id);
    return select.Step() ? static_cast<int>(select.Int(0)) : 0;
}

bool IsFinalBoard(Database& db, int id) {
    auto select = db.Prepare(
        "SELECT t.is_final FROM tournaments t WHERE t.id = ? OR t.id = (SELECT phase_id FROM"
        " boards WHERE board_id = ?) LIMIT 1");
    select.BindAll(id, id);
    return select.Step() && select.Int(0) != 0;
}

// The optional is needed because kAvailable is 0: an empty result means no sign-up, while 0 means
// signed up and waiting for the qualifying phase to end.
std::optional<int> SignupStatus(Database& db, int openId, const std::string& user) {
    auto select = db.Prepare("SELECT status FROM open_signups WHERE open_id = ? AND userid = ?");
    select.BindAll(openId, user);
    if (!select.Step()) {
        return std::nullopt;
    }
    return static_cast<int>(select.Int(0));
}

ServiceReply PlayerSignedUp(ServiceContext& c) {
    const std::string& user = RequireKnownPlayer(c, "user");
    const std::int32_t id = c.form.RequireInt32("id");
    const int openId = OpenOfBoard(c.db, id);
    if (openId == 0) {
        throw ServiceRefusal("tournament " + std::to_string(id) + " is no phase of an open");
    }
    const auto status = SignupStatus(c.db, openId, user);
    // The final is not open to sign-up, so the answer there is only qualified or not. Comparing an
    // empty optional with kQualified is false, which puts players without a sign-up among the not
    // qualified.
    if (IsFinalBoard(c.db, id)) {
        return ServiceReply::Int(status == kQualified ? kQualified : kNotQualified);
    }
    if (status) {
        return ServiceReply::Int(*status);
    }
    // The comparison yields 1 once the sign-ups reach max_places: with 100 places, 99 sign-ups
    // still answer NotInscribed and 100 answer Complete.
    auto places = c.db.Prepare(
        "SELECT (SELECT COUNT(*) FROM open_signups WHERE open_id = ?) >= max_places FROM opens"
        " WHERE open_id = ?");
    places.BindAll(openId, openId);
    return ServiceReply::Int(places.Step() && places.Int(0) != 0 ? kComplete : kNotInscribed);
}

// The sign-up of a player to an open tournament: Available once signed up, Complete when the
// places are taken; the open's registration rule is checked against the player's record.
ServiceReply Inscription(ServiceContext& c) {
    const std::string& user = RequireKnownPlayer(c, "user");
    const std::int32_t openId = c.form.RequireInt32("id");
    auto open = c.db.Prepare(
        "SELECT register, max_places, current_round_type FROM opens WHERE open_id = ?");
    open.Bind(1, openId);
    if (!open.Step()) {
        throw ServiceRefusal("unknown open tournament " + std::to_string(openId));
    }
    const std::int64_t rule = open.Int(0);
    const std::int64_t maxPlaces = open.Int(1);
    // This comes before the look at an existing sign-up, so once CheckState has moved the open on,
    // even a player who is signed up is refused here.
    if (open.Text(2) != "qualify") {
        throw ServiceRefusal("the sign-up of open tournament " + std::to_string(openId) +
                             " has closed");
    }
    // A repeated request gets the stored status. Answering before the places are counted keeps a
    // signed-up player from being told the open is full, and keeps the insert from hitting the
    // primary key a second time.
    if (const auto status = SignupStatus(c.db, openId, user)) {
        return ServiceReply::Int(*status);
    }
    // Rule 0 admits any known player and rule 1 wants an email that is neither empty nor
    // "unregistered". With any other rule nobody is admitted.
    if (rule != 0) {
        auto email = c.db.Prepare("SELECT Email FROM players WHERE Userid = ?");
        email.Bind(1, user);
        const bool registered =
            email.Step() && email.Text(0) != "unregistered" && !email.Text(0).empty();
        if (rule != 1 || !registered) {
            throw ServiceRefusal("the player does not meet the sign-up rule of the open");
        }
    }
    auto count = c.db.Prepare("SELECT COUNT(*) FROM open_signups WHERE open_id = ?");
    count.Bind(1, openId);
    count.Step();
    if (count.Int(0) >= maxPlaces) {
        return ServiceReply::Int(kComplete);
    }
    c.db.Prepare("INSERT INTO open_signups (open_id, userid, status, at) VALUES (?, ?, ?, ?)")
        .BindAll(openId, user, static_cast<int>(kAvailable), Now(c))
        .Run();
    return ServiceReply::Int(kAvailable);
}

// The status belongs to the open as a whole, so any of its phases or boards given as previousid
// leads to the same answer. An id outside an open answers false instead of being refused.
ServiceReply OpenStatus(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c, "userid");
    const int openId = OpenOfBoard(c.db, c.form.RequireInt32("previousid"));
    return ServiceReply::Bool(openId != 0 && SignupStatus(c.db, openId, userid) == kQualified);
}

// The prize rows of the open of a phase (or of the open itself) with its current round.
ServiceReply GetOpenStatus(ServiceContext& c) {
    const std::int32_t id = c.form.RequireInt32("id");
    // The id is tried as a phase or board first and taken as the open's own id only if that fails.
    // With the seed, 8 leads to open 1; 1 is an ordinary tournament without an open, so it falls
    // through and is read as open 1 itself.
    int openId = OpenOfBoard(c.db, id);
    if (openId == 0) {
        openId = id;
    }
    auto open = c.db.Prepare("SELECT current_round_type FROM opens WHERE open_id = ?");
    open.Bind(1, openId);
    if (!open.Step()) {
        throw ServiceRefusal("unknown open tournament " + std::to_string(openId));
    }
    const std::string round = open.Text(0);
    auto prizes = c.db.Prepare(
        "SELECT id, name, description, is_real, quantity, place, segment FROM prizes WHERE"
        " open_id = ? ORDER BY segment, place, id");
    prizes.Bind(1, openId);
    ordered_json list;
    list["rows"] = ordered_json::array();
    while (prizes.Step()) {
        ordered_json row;
        row["openId"] = openId;
        row["id"] = prizes.Int(0);
        row["name"] = prizes.Text(1);
        row["description"] = prizes.Text(2);
        row["isReal"] = prizes.Int(3) != 0;
        row["quantity"] = prizes.Int(4);
        row["position"] = prizes.Int(5);
        row["segment"] = prizes.Int(6);
        row["currentRoundType"] = round;
        row["hasPrize"] = true;
        list["rows"].push_back(std::move(row));
    }
    // The round travels in the prize rows, so an open without prizes still sends one row to carry
    // it, with hasPrize false.
    if (list["rows"].empty()) {
        ordered_json row;
        row["openId"] = openId;
        row["currentRoundType"] = round;
        row["hasPrize"] = false;
        list["rows"].push_back(std::move(row));
    }
    return ServiceReply::Record(list);
}

ServiceReply UpdateStatus(ServiceContext& c) {
    const std::string& user = RequireKnownPlayer(c, "user");
    const std::int32_t id = c.form.RequireInt32("id");
    // The id may be that of a tournament or of a board, and it is refused only when it is neither.
    // A repeated call changes nothing, because the pair of id and user is the table's key.
    if (!Find(c.db, id)) {
        auto board = c.db.Prepare("SELECT 1 FROM boards WHERE board_id = ?");
        board.Bind(1, id);
        if (!board.Step()) {
            throw ServiceRefusal("unknown tournament " + std::to_string(id));
        }
    }
    c.db.Prepare("INSERT OR IGNORE INTO phase_plays (phase_id, userid) VALUES (?, ?)")
        .BindAll(id, user)
        .Run();
    return ServiceReply::Bool(true);
}

ordered_json SegmentsOfPhase(Database& db, int phaseId) {
    auto select = db.Prepare(
        "SELECT board_id, group_no, segment, handicap, handicap_sup FROM boards WHERE"
        " phase_id = ? ORDER BY segment");
    select.Bind(1, phaseId);
    ordered_json list;
    list["rows"] = ordered_json::array();
    // The sets count distinct values, while totalNum counts rows. The seeded qualifying phase has
    // three boards in group 1 with segments 0, 1 and 2, which gives groups 1, segmentNum 3 and
    // totalNum 3.
    std::set<std::int64_t> groups;
    std::set<std::int64_t> segments;
    while (select.Step()) {
        ordered_json row;
        row["id"] = select.Int(0);
        row["group"] = select.Int(1);
        row["segment"] = select.Int(2);
        row["handicap"] = select.Int(3);
        row["handicapSup"] = select.Int(4);
        groups.insert(select.Int(1));
        segments.insert(select.Int(2));
        list["rows"].push_back(std::move(row));
    }
    list["groups"] = groups.size();
    list["segmentNum"] = segments.size();
    list["totalNum"] = list["rows"].size();
    return list;
}

// Goes from one board to its phase and lists that board along with its siblings: asking for 9
// returns 8, 9 and 10.
ServiceReply Segments(ServiceContext& c) {
    const std::int32_t id = c.form.RequireInt32("id");
    auto phase = c.db.Prepare("SELECT phase_id FROM boards WHERE board_id = ?");
    phase.Bind(1, id);
    if (!phase.Step()) {
        throw ServiceRefusal("unknown board " + std::to_string(id));
    }
    return ServiceReply::Record(SegmentsOfPhase(c.db, static_cast<int>(phase.Int(0))));
}

ServiceReply OpenSegments(ServiceContext& c) {
    const std::int32_t openId = c.form.RequireInt32("id");
    // The comparison in the query yields 0 or 1 and is matched with is_final, which picks the
    // phase of the current round: for the seeded open, 8 while qualifying and 11 afterwards.
    auto phase = c.db.Prepare(
        "SELECT t.id FROM tournaments t JOIN opens o ON o.open_id = t.open_id WHERE t.open_id = ?"
        " AND t.is_final = (o.current_round_type = 'final') LIMIT 1");
    phase.Bind(1, openId);
    if (!phase.Step()) {
        throw ServiceRefusal("unknown open tournament " + std::to_string(openId));
    }
    return ServiceReply::Record(SegmentsOfPhase(c.db, static_cast<int>(phase.Int(0))));
}

// The stand-in plays no cuts.
ServiceReply NoCut(ServiceContext& c) {
    // The value is not used; reading it holds the request to the same required field as the
    // others.
    c.form.RequireInt32("id");
    return ServiceReply::Bool(false);
}

// ---- prizes --------------------------------------------------------------------------------

ServiceReply PrizePage(ServiceContext& c, const char* idField, const char* column) {
    // column becomes part of the SQL text, so it must be a name fixed in the program, as in the
    // two calls in Register; the client supplies only the bound values.
    const std::int32_t id = c.form.RequireInt32(idField);
    const std::int32_t segment = c.form.RequireInt32("segment");
    const std::int32_t offset = c.form.RequireInt32("offset");
    if (offset < 0) {
        throw ServiceRefusal("field \"offset\" must not be negative");
    }
    const std::string where = std::string(" WHERE ") + column + " = ? AND segment = ?";
    // The count ignores the page, so the client learns the full number of prizes in the segment.
    // An offset past the end returns no rows but the same numRows.
    auto count = c.db.Prepare("SELECT COUNT(*) FROM prizes" + where);
    count.BindAll(id, segment);
    count.Step();
    auto select = c.db.Prepare(
        "SELECT id, name, place, description, quantity, is_real FROM"
        " prizes" +
        where + " ORDER BY place, id LIMIT ? OFFSET ?");
    select.BindAll(id, segment, TournamentServices::kPrizePage, offset);
    ordered_json list;
    list["numRows"] = count.Int(0);
    list["cachedOffset"] = offset;
    list["rows"] = ordered_json::array();
    while (select.Step()) {
        ordered_json row;
        row["id"] = select.Int(0);
        row["name"] = select.Text(1);
        row["place"] = select.Int(2);
        row["description"] = select.Text(3);
        row["quantity"] = select.Int(4);
        row["real"] = select.Int(5) != 0;
        list["rows"].push_back(std::move(row));
    }
    return ServiceReply::Record(list);
}

ServiceReply HasPrizes(ServiceContext& c) {
    auto select = c.db.Prepare("SELECT 1 FROM prizes WHERE open_id = ? LIMIT 1");
    select.Bind(1, c.form.RequireInt32("openId"));
    return ServiceReply::Bool(select.Step());
}

}  // namespace

// Adds the tables with their seed and then one handler per request name. The handlers also read
// players, holes, shot_results and round_results, which are not created here and have to come from
// other groups.
void TournamentServices::Register(ServiceRegistry& registry) {
    // The two-column primary keys of reward_claims and phase_plays are what INSERT OR IGNORE
    // relies on to keep one row per player. The seed needs the tables in place, so it is passed
    // with their migration.
    registry.AddSchema(
        {"tournaments",
         {Migration{{"CREATE TABLE tournaments ("
                     " id INTEGER PRIMARY KEY NOT NULL,"
                     " score_type TEXT NOT NULL,"
                     " golf_course_type TEXT NOT NULL,"
                     " course TEXT NOT NULL,"
                     " course_id TEXT NOT NULL,"
                     " hole_nums TEXT NOT NULL,"
                     " start_date TEXT NOT NULL,"
                     " end_date TEXT NOT NULL,"
                     " is_closed INTEGER NOT NULL,"
                     " friends_only INTEGER NOT NULL,"
                     " host TEXT NOT NULL,"
                     " is_qualifying INTEGER NOT NULL,"
                     " is_final INTEGER NOT NULL,"
                     " open_id INTEGER NOT NULL,"
                     " settled INTEGER NOT NULL,"
                     " record TEXT NOT NULL) STRICT",
                     "CREATE INDEX tournaments_score_type ON tournaments (score_type)",
                     "CREATE TABLE opens ("
                     " open_id INTEGER PRIMARY KEY NOT NULL,"
                     " name TEXT NOT NULL,"
                     " current_round_type TEXT NOT NULL,"
                     " qualify_scratch INTEGER NOT NULL,"
                     " qualify_handicap INTEGER NOT NULL,"
                     " max_places INTEGER NOT NULL,"
                     " register INTEGER NOT NULL) STRICT",
                     "CREATE TABLE boards ("
                     " board_id INTEGER PRIMARY KEY NOT NULL,"
                     " phase_id INTEGER NOT NULL,"
                     " group_no INTEGER NOT NULL,"
                     " segment INTEGER NOT NULL,"
                     " handicap INTEGER NOT NULL,"
                     " handicap_sup INTEGER NOT NULL) STRICT",
                     "CREATE TABLE reward_claims ("
                     " tournamentid INTEGER NOT NULL,"
                     " userid TEXT NOT NULL,"
                     " claimed INTEGER NOT NULL,"
                     " PRIMARY KEY (tournamentid, userid)) STRICT",
                     "CREATE TABLE open_signups ("
                     " open_id INTEGER NOT NULL,"
                     " userid TEXT NOT NULL,"
                     " status INTEGER NOT NULL,"
                     " at TEXT NOT NULL,"
                     " PRIMARY KEY (open_id, userid)) STRICT",
                     "CREATE TABLE phase_plays ("
                     " phase_id INTEGER NOT NULL,"
                     " userid TEXT NOT NULL,"
                     " PRIMARY KEY (phase_id, userid)) STRICT",
                     "CREATE TABLE prizes ("
                     " id INTEGER PRIMARY KEY NOT NULL,"
                     " open_id INTEGER NOT NULL,"
                     " tournament_id INTEGER NOT NULL,"
                     " segment INTEGER NOT NULL,"
                     " place INTEGER NOT NULL,"
                     " name TEXT NOT NULL,"
                     " description TEXT NOT NULL,"
                     " quantity INTEGER NOT NULL,"
                     " is_real INTEGER NOT NULL) STRICT"},
                    &TournamentSeed::Insert}}});
    registry.Add(ServiceRoot::Main, "tournamentData", &TournamentDataService);
    registry.Add(ServiceRoot::Main, "tournamentsPlayerData", &PlayedTournaments);
    // The lambdas fix the open flag, so that both list requests run through the same filter code.
    registry.Add(ServiceRoot::Main, "tournamentsFilter",
                 [](ServiceContext& c) { return FilterList(c, false); });
    registry.Add(ServiceRoot::Main, "openTournamentsFilter",
                 [](ServiceContext& c) { return FilterList(c, true); });
    registry.Add(ServiceRoot::Main, "tournamentCourseInfo", &CourseInfo);
    registry.Add(ServiceRoot::Main, "tournamentHolesInfo", &HolesInfo);
    registry.Add(ServiceRoot::Main, "tournamentGetGCType", &GCType);
    registry.Add(ServiceRoot::Main, "tournamentsCheckState", &CheckState);
    registry.Add(ServiceRoot::Main, "tournamentsClaimedRewards", &ClaimedRewards);
    registry.Add(ServiceRoot::Main, "tournamentsUpdateRewards", &UpdateRewards);
    registry.Add(ServiceRoot::Main, "tournamentCreateFriends", &CreateFriends);
    registry.Add(ServiceRoot::Main, "openTournamentPlayerSignedUp", &PlayerSignedUp);
    registry.Add(ServiceRoot::Main, "openTournamentInscription", &Inscription);
    registry.Add(ServiceRoot::Main, "openTournamentStatus", &OpenStatus);
    registry.Add(ServiceRoot::Main, "openTournamentGetOpenStatus", &GetOpenStatus);
    registry.Add(ServiceRoot::Main, "openTournamentUpdateStatus", &UpdateStatus);
    registry.Add(ServiceRoot::Main, "openTournamentsGetSegments", &Segments);
    registry.Add(ServiceRoot::Main, "openTournamentsGetOpenSegments", &OpenSegments);
    registry.Add(ServiceRoot::Main, "tournamentCut", &NoCut);
    // Differs from tournamentCut only in refusing unknown players; the answer is false either way.
    registry.Add(ServiceRoot::Main, "tournamentCutQualified", [](ServiceContext& c) {
        RequireKnownPlayer(c, "userid");
        return NoCut(c);
    });
    registry.Add(ServiceRoot::Main, "prizesGetAllByTournamentId",
                 [](ServiceContext& c) { return PrizePage(c, "tournamentId", "tournament_id"); });
    registry.Add(ServiceRoot::Main, "prizesGetAllByOpenId",
                 [](ServiceContext& c) { return PrizePage(c, "openId", "open_id"); });
    registry.Add(ServiceRoot::Main, "tournamentHasPrizes", &HasPrizes);
}

}  // namespace golfserver
