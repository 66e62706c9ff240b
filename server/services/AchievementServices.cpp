/*
 * Serves the achievements and each player's progress in them. Definitions live in one table and a
 * player's state in another, where a row appears with the first save that brings a step; until
 * then the list queries fill in zeros and empty texts. SavePlayerAchievement moves progress and
 * decides when something is earned, and the two readed services only set a flag that a new earning
 * clears. An empty "achieved" text means never earned throughout.
 */
#include "server/services/AchievementServices.h"

#include <algorithm>
#include <optional>
#include <string>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/services/AchievementSeed.h"

namespace golfserver {

namespace {

// The columns of a player's achievement, in the order Row reads them; ?1 is the player.
constexpr const char* kPlayerRows =
    "SELECT a.id, a.name, a.description, a.prize, a.prizeNum, a.total, a.mode, a.level,"
    " a.category, a.sortOrder, a.type, a.retroactive, a.triggerName, a.handler, a.target,"
    " COALESCE(p.progress, 0), COALESCE(p.achieved, ''), COALESCE(p.customData, ''),"
    " COALESCE(p.readed, 0), ''"
    " FROM achievements a LEFT JOIN player_achievements p ON p.id = a.id AND p.userid = ?1";

// Latest earned first, the ones never earned after them.
constexpr const char* kLatestFirst =
    " ORDER BY COALESCE(p.achieved, '') = '', p.achieved DESC, a.sortOrder, a.id";

// Reads columns by position, so both queries that feed it, kPlayerRows and the one in GetActivity,
// must select the same 20 columns in the same order. A column added in one place has to be added
// in all three.
nlohmann::ordered_json Row(Statement& s) {
    nlohmann::ordered_json row;
    row["id"] = s.Int(0);
    row["name"] = s.Text(1);
    row["description"] = s.Text(2);
    row["prize"] = s.Int(3);
    row["prizeNum"] = s.Int(4);
    row["total"] = s.Int(5);
    row["mode"] = s.Text(6);
    row["level"] = s.Int(7);
    row["category"] = s.Text(8);
    row["order"] = s.Int(9);
    row["type"] = s.Text(10);
    row["retroactive"] = s.Int(11) != 0;
    row["trigger"] = s.Text(12);
    row["handler"] = s.Text(13);
    row["target"] = s.Text(14);
    row["progress"] = s.Int(15);
    row["achieved"] = s.Text(16);
    row["customData"] = s.Text(17);
    row["readed"] = s.Int(18) != 0;
    row["prizeMultiplier"] = 1.0;
    row["nick"] = s.Text(19);
    return row;
}

// numRows may be larger than the number of rows: GetList passes the count of all matches and sends
// one page of them.
nlohmann::ordered_json List(int numRows, int offset, nlohmann::ordered_json rows) {
    nlohmann::ordered_json list;
    list["numRows"] = numRows;
    list["cachedOffset"] = offset;
    list["rows"] = std::move(rows);
    return list;
}

// player_achievements has no foreign key to players, so this check is what keeps progress from
// being stored for an unknown player. The name returned belongs to the form.
const std::string& RequireKnownPlayer(ServiceContext& c) {
    const std::string& userid = c.form.RequireNonEmpty("userid");
    auto select = c.db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    if (!select.Step()) {
        throw ServiceRefusal("unknown player \"" + userid + "\"");
    }
    return userid;
}

// The left join yields every achievement, started or not. The player is not looked up, so an
// unknown one gets the full list with no progress.
ServiceReply GetAllForPlayer(ServiceContext& c) {
    auto select = c.db.Prepare(std::string(kPlayerRows) + " ORDER BY a.sortOrder, a.id");
    select.Bind(1, c.form.RequireNonEmpty("userid"));
    // Starts as an array, so that no rows give [] and not null.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        rows.push_back(Row(select));
    }
    // Counted before the call, because rows is moved away in its arguments.
    const int count = static_cast<int>(rows.size());
    return ServiceReply::Record(List(count, 0, std::move(rows)));
}

// "all", or the value the list keeps; any other text is refused.
std::optional<std::int32_t> LevelFilter(const Form& form) {
    const std::string& level = form.Require("level");
    if (level == "all") {
        return std::nullopt;
    }
    return form.RequireInt32("level");
}

// -1 all, 1 earned only, 0 never earned only.
int AchievedFilter(const Form& form) {
    const std::string& achieved = form.Require("achieved");
    if (achieved == "all") {
        return -1;
    }
    if (achieved == "true" || achieved == "1") {
        return 1;
    }
    if (achieved == "false" || achieved == "0") {
        return 0;
    }
    throw ServiceRefusal("field \"achieved\" must be all, true or false");
}

// Answers one page of the filtered list along with the number of all matches. An offset past the
// end gives no rows but still the right count, and a mode that no achievement has simply matches
// nothing.
ServiceReply GetList(ServiceContext& c) {
    const std::string& userid = c.form.RequireNonEmpty("userid");
    const std::string& mode = c.form.Require("mode");
    const std::optional<std::int32_t> level = LevelFilter(c.form);
    const int achieved = AchievedFilter(c.form);
    const std::int32_t offset = c.form.RequireInt32("offset");
    if (offset < 0) {
        throw ServiceRefusal("field \"offset\" must not be negative");
    }
    // Each condition has a value that switches it off: 'all' for the mode, NULL for the level, a
    // negative number for achieved. Otherwise the last comparison yields 0 or 1 and must equal ?4.
    const std::string filter =
        " WHERE (?2 = 'all' OR a.mode = ?2) AND (?3 IS NULL OR a.level = ?3)"
        " AND (?4 < 0 OR (COALESCE(p.achieved, '') <> '') = ?4)";
    // Both queries number their parameters alike, so one function binds them and the count cannot
    // drift from the page.
    auto bindFilter = [&](Statement& s) {
        s.Bind(1, userid).Bind(2, mode).Bind(4, achieved);
        if (level) {
            s.Bind(3, *level);
        } else {
            s.BindNull(3);
        }
    };
    auto count = c.db.Prepare(
        "SELECT COUNT(*) FROM achievements a LEFT JOIN player_achievements p"
        " ON p.id = a.id AND p.userid = ?1" +
        filter);
    bindFilter(count);
    // A COUNT without grouping gives exactly one row, so the result needs no test.
    count.Step();
    const int numRows = static_cast<int>(count.Int(0));

    // The order ends in the unique a.id, so ties have a fixed order and a row does not move
    // between pages while the data stays the same.
    auto select =
        c.db.Prepare(std::string(kPlayerRows) + filter + kLatestFirst + " LIMIT ?5 OFFSET ?6");
    bindFilter(select);
    select.Bind(5, AchievementServices::kPageSize).Bind(6, offset);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        rows.push_back(Row(select));
    }
    return ServiceReply::Record(List(numRows, offset, std::move(rows)));
}

nlohmann::ordered_json Status(std::int64_t progress, const std::string& achieved,
                              const std::string& customData) {
    nlohmann::ordered_json status;
    status["progress"] = progress;
    status["achieved"] = achieved;
    status["customData"] = customData;
    return status;
}

// The client counts and sends its progress; the service moves the stored progress at most one
// step per save and decides the earning itself. A save that brings no new step (sent again
// after a lost reply, or late) changes nothing and is answered with what is stored.
ServiceReply SavePlayerAchievement(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c);
    const std::int32_t id = c.form.RequireInt32("achievement");
    const std::int32_t sent = c.form.RequireInt32("progress");
    c.form.RequireNumber("prizeMultiplier");
    const std::string& customData = c.form.Require("customData");
    if (customData.size() > AchievementServices::kMaxCustomData) {
        throw ServiceRefusal("field \"customData\" is too long");
    }

    auto definition = c.db.Prepare("SELECT total, type FROM achievements WHERE id = ?");
    definition.Bind(1, id);
    if (!definition.Step()) {
        throw ServiceRefusal("unknown achievement " + std::to_string(id));
    }
    // A total below 1 counts as 1, so an earned one-time achievement is stored with a progress of
    // at least 1.
    const std::int64_t total = std::max<std::int64_t>(definition.Int(0), 1);
    const bool permanent = definition.Text(1) == "Permanent";

    // These values stand for a player with no row yet.
    std::int64_t stored = 0;
    std::string storedAchieved;
    std::string storedData;
    std::int64_t earned = 0;
    auto row = c.db.Prepare(
        "SELECT progress, achieved, customData, earned FROM player_achievements"
        " WHERE userid = ? AND id = ?");
    row.BindAll(userid, id);
    if (row.Step()) {
        stored = row.Int(0);
        storedAchieved = row.Text(1);
        storedData = row.Text(2);
        earned = row.Int(3);
    }

    // A repeatable achievement answers a date only on the save that earns it.
    const std::string shownAchieved = permanent ? std::string() : storedAchieved;
    // A one-time achievement is closed once it has a date; later saves get the stored state back.
    const bool earnedOnce = !permanent && !storedAchieved.empty();
    // With 4 stored, a save of 4 or 3 brings nothing new.
    const bool noStep = sent <= stored;
    // The save that completed a repeatable achievement, sent again: its progress started over.
    const bool completedAgain =
        permanent && stored == 0 && earned > 0 && sent == total && total > 1;
    if (earnedOnce || noStep || completedAgain) {
        // Answers the stored customData, not the one just sent, so the client sees what really
        // counts.
        return ServiceReply::Record(Status(stored, shownAchieved, storedData));
    }

    // With 3 stored and 9 sent, progress becomes 4. A client that is ahead needs one save for each
    // missing step.
    std::int64_t progress = std::min<std::int64_t>(sent, stored + 1);
    std::string achieved;
    // The date comes from the server's clock. A repeatable achievement starts over at 0, while a
    // one-time one stays at its total.
    if (progress >= total) {
        achieved = ServerClock::Format(c.nowTicks);
        ++earned;
        progress = permanent ? 0 : total;
    }
    // Inserts the first row or updates the existing one. An empty ?4 means nothing was earned by
    // this save, so the old date and the readed flag stay; a new date replaces the old one and
    // makes the achievement unread again. earned counts the completions and is what recognises a
    // repeated final save.
    c.db.Prepare(
            "INSERT INTO player_achievements (userid, id, progress, achieved, customData, readed,"
            " earned) VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)"
            " ON CONFLICT (userid, id) DO UPDATE SET progress = ?3,"
            " achieved = CASE WHEN ?4 = '' THEN achieved ELSE ?4 END,"
            " customData = ?5, readed = CASE WHEN ?4 = '' THEN readed ELSE 0 END, earned = ?6")
        .BindAll(userid, id, progress, achieved, customData, earned)
        .Run();
    // achieved is empty unless this very save earned it. That also holds for one-time
    // achievements, as those with a stored date were answered above.
    return ServiceReply::Record(Status(progress, achieved, customData));
}

// Covers all players, latest first. A repeatable achievement appears once for each player, with
// its last date, because there is one row for each player and achievement. The inner join supplies
// the nick and leaves out rows whose player is gone.
ServiceReply GetActivity(ServiceContext& c) {
    auto select = c.db.Prepare(
        "SELECT a.id, a.name, a.description, a.prize, a.prizeNum, a.total, a.mode, a.level,"
        " a.category, a.sortOrder, a.type, a.retroactive, a.triggerName, a.handler, a.target,"
        " p.progress, p.achieved, p.customData, p.readed, pl.Nick"
        " FROM player_achievements p JOIN achievements a ON a.id = p.id"
        " JOIN players pl ON pl.Userid = p.userid WHERE p.achieved <> ''"
        " ORDER BY p.achieved DESC, a.id LIMIT ?1");
    select.Bind(1, AchievementServices::kActivitySize);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        rows.push_back(Row(select));
    }
    const int count = static_cast<int>(rows.size());
    return ServiceReply::Record(List(count, 0, std::move(rows)));
}

// Answers true even when the player has no rows to mark. An achievement earned later is unread
// again.
ServiceReply MarkAllAsReaded(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c);
    c.db.Prepare("UPDATE player_achievements SET readed = 1 WHERE userid = ?")
        .Bind(1, userid)
        .Run();
    return ServiceReply::Bool(true);
}

// An achievement the player has no progress in, or one that does not exist, changes nothing and
// still gets true.
ServiceReply MarkAsReaded(ServiceContext& c) {
    const std::string& userid = RequireKnownPlayer(c);
    const std::int32_t id = c.form.RequireInt32("achievement");
    c.db.Prepare("UPDATE player_achievements SET readed = 1 WHERE userid = ? AND id = ?")
        .BindAll(userid, id)
        .Run();
    return ServiceReply::Bool(true);
}

// The member app's friend notifications are not part of these services: accepted and dropped.
ServiceReply SendFriendNotification(ServiceContext& c) {
    // An unknown player or a missing field is still refused, as in the other services.
    RequireKnownPlayer(c);
    c.form.Require("achievement");
    return ServiceReply::Bool(true);
}

}  // namespace

// Adds the tables with their seed and then the services by name; "achievements/getList" is reached
// as "services/achievements/getList.php". player_achievements refers to achievements, so its table
// comes second. Calling this twice on one registry throws, as the schema part's name is then
// taken.
void AchievementServices::Register(ServiceRegistry& registry) {
    registry.AddSchema({"achievements",
                        {Migration{{"CREATE TABLE achievements ("
                                    " id INTEGER PRIMARY KEY,"
                                    " name TEXT NOT NULL,"
                                    " description TEXT NOT NULL,"
                                    " prize INTEGER NOT NULL,"
                                    " prizeNum INTEGER NOT NULL,"
                                    " total INTEGER NOT NULL,"
                                    " mode TEXT NOT NULL,"
                                    " level INTEGER NOT NULL,"
                                    " category TEXT NOT NULL,"
                                    " sortOrder INTEGER NOT NULL,"
                                    " type TEXT NOT NULL,"
                                    " retroactive INTEGER NOT NULL,"
                                    " triggerName TEXT NOT NULL,"
                                    " handler TEXT NOT NULL,"
                                    " target TEXT NOT NULL) STRICT",
                                    "CREATE TABLE player_achievements ("
                                    " userid TEXT NOT NULL,"
                                    " id INTEGER NOT NULL REFERENCES achievements (id),"
                                    " progress INTEGER NOT NULL,"
                                    " achieved TEXT NOT NULL,"
                                    " customData TEXT NOT NULL,"
                                    " readed INTEGER NOT NULL,"
                                    " earned INTEGER NOT NULL,"
                                    " PRIMARY KEY (userid, id)) STRICT"},
                                   &AchievementSeed::Insert}}});
    registry.Add(ServiceRoot::Main, "achievements/getAllForPlayer", &GetAllForPlayer);
    registry.Add(ServiceRoot::Main, "achievements/getList", &GetList);
    registry.Add(ServiceRoot::Main, "achievements/savePlayerAchievement", &SavePlayerAchievement);
    registry.Add(ServiceRoot::Main, "achievements/getActivity", &GetActivity);
    registry.Add(ServiceRoot::Main, "achievements/markAllAsReaded", &MarkAllAsReaded);
    registry.Add(ServiceRoot::Main, "achievements/markAsReaded", &MarkAsReaded);
    registry.Add(ServiceRoot::Main, "ulvarApp/sendFriendNotification", &SendFriendNotification);
}

}  // namespace golfserver
