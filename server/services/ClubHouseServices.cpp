/*
 * Answers the client's club house requests from shared database tables: which player is in which
 * lobby and room, how recently each was seen, and what match a room is set up for. A player asks
 * for a lobby with space, is placed in it by PlacePlayer, registers a room with AddRoom and is
 * then placed in that room. Nothing runs on a timer: services that depend on who is present call
 * Expire first, so stale players and rooms vanish when somebody next asks. Broken rules surface as
 * ServiceRefusal, thrown before the service writes its own changes. Register creates the tables
 * and binds the handlers to their service names.
 */
#include "server/services/ClubHouseServices.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/Statement.h"

namespace golfserver {

namespace {

// The most players in one club house. PlacePlayer enforces it; the services that suggest a lobby
// use it only to choose.
constexpr int kLobbyCapacity = 8;
// The most players in one room, checked only when a player enters a room he is not already in.
constexpr int kRoomCapacity = 4;
// The client refreshes its player every 2 s while inside; one that stops is gone after this.
constexpr std::int64_t kPlayerTimeoutSeconds = 30;
// An empty room that nobody refreshes is deleted after this.
constexpr std::int64_t kEmptyRoomSeconds = 60;
// Players with activity this recent are shown as connected.
constexpr std::int64_t kRecentSeconds = 300;
// Limit passed to the form for names and short texts.
constexpr std::size_t kMaxName = 128;
// Rows per page of GetOnlinePlayers, where the client sends an offset but no limit.
constexpr int kPageRows = 10;
// The word the client sends in place of a lobby or room name. RequireName leaves it unchanged
// because it holds no white space.
constexpr const char* kNull = "null";

// Times in these tables are whole seconds; the division drops the fraction. LastSeen, Touched and
// Seen must all pass through here, or comparisons with the timeouts would mix units.
std::int64_t Seconds(std::int64_t ticks) {
    return ticks / ServerClock::kTicksPerSecond;
}

// Names as the client sends them: every run of white space is one "_".
std::string ServiceForm(std::string_view name) {
    // A run is only remembered while reading and is written as one "_" when the next visible
    // character arrives, so "Club House  English 1" becomes "Club_House_English_1".
    std::string out;
    bool blank = false;
    for (char ch : name) {
        // The cast matters: std::isspace is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        if (std::isspace(static_cast<unsigned char>(ch)) != 0) {
            blank = true;
            continue;
        }
        if (blank) {
            out += '_';
            blank = false;
        }
        out += ch;
    }
    // A run at the end has no next character to trigger it, so it is written here. A name of white
    // space alone becomes "_", not an empty string.
    if (blank) {
        out += '_';
    }
    return out;
}

// Reads a player id and refuses it unless the players table has it. The id is compared exactly as
// sent, without the "_" conversion that lobby and room names get.
const std::string& RequirePlayer(ServiceContext& c, const std::string& field) {
    const std::string& userid = c.form.RequireNonEmpty(field, kMaxName);
    auto select = c.db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    if (!select.Step()) {
        throw ServiceRefusal("unknown player \"" + userid + "\"");
    }
    return userid;
}

// Lobby and room names must be read through here, since the tables hold the converted form and a
// raw name with spaces would match nothing.
std::string RequireName(ServiceContext& c, const std::string& field) {
    return ServiceForm(c.form.RequireNonEmpty(field, kMaxName));
}

// Players who stopped refreshing leave; empty rooms nobody refreshed go.
void Expire(ServiceContext& c) {
    // Players go before rooms, so a room whose last player has just timed out already counts as
    // empty in the second statement. The comparison is strict: with now at 1000, a LastSeen of 970
    // stays and 969 goes.
    const std::int64_t now = Seconds(c.nowTicks);
    c.db.Prepare("DELETE FROM clubhouse_players WHERE LastSeen < ?")
        .Bind(1, now - kPlayerTimeoutSeconds)
        .Run();
    // Touched may already be old when the last player leaves, because RefreshPlayer does not renew
    // it. Such a room goes at the next call without a further 60 seconds of grace.
    c.db.Prepare(
            "DELETE FROM clubhouse_rooms WHERE Touched < ?1 AND NOT EXISTS"
            " (SELECT 1 FROM clubhouse_players p WHERE p.Room = clubhouse_rooms.Room)")
        .Bind(1, now - kEmptyRoomSeconds)
        .Run();
}

bool LobbyExists(ServiceContext& c, const std::string& lobby) {
    auto select = c.db.Prepare("SELECT 1 FROM clubhouse_lobbies WHERE Lobby = ?");
    select.Bind(1, lobby);
    return select.Step();
}

// Counts the rows as they stand, so callers run Expire first if timed-out players must not take up
// places. An unknown lobby gives 0.
std::int64_t PlayersInLobby(ServiceContext& c, const std::string& lobby) {
    auto select = c.db.Prepare("SELECT COUNT(*) FROM clubhouse_players WHERE Lobby = ?");
    select.Bind(1, lobby);
    select.Step();
    return select.Int(0);
}

std::int64_t PlayersInRoom(ServiceContext& c, const std::string& room) {
    auto select = c.db.Prepare("SELECT COUNT(*) FROM clubhouse_players WHERE Room = ?");
    select.Bind(1, room);
    select.Step();
    return select.Int(0);
}

// The lobby a room belongs to; empty when there is no such room.
std::string RoomLobby(ServiceContext& c, const std::string& room) {
    // Lobby is NOT NULL and AddRoom stores the name of a lobby the creator is in, so an empty
    // answer can stand for a missing room.
    auto select = c.db.Prepare("SELECT Lobby FROM clubhouse_rooms WHERE Room = ?");
    select.Bind(1, room);
    return select.Step() ? select.Text(0) : std::string();
}

// Reads a room name and refuses it when the room is not registered. Services that must answer for
// an unknown room use RequireName and RoomLobby instead.
std::string RequireRoom(ServiceContext& c, const std::string& field = "room") {
    const std::string room = RequireName(c, field);
    if (RoomLobby(c, room).empty()) {
        throw ServiceRefusal("no room \"" + room + "\"");
    }
    return room;
}

// Takes the language from the lobby's name by a case-sensitive search: "Club_House_Korean_3" gives
// "Korean". A name with none of the four, such as a tournament's, counts as English.
std::string LanguageOf(const std::string& lobby) {
    for (const char* language : {"Spanish", "French", "Korean", "Japanese"}) {
        if (lobby.find(language) != std::string::npos) {
            return language;
        }
    }
    return "English";
}

// A lobby that already exists keeps its row, including its language and tournament flag, so
// calling this twice does no harm.
void CreateLobby(ServiceContext& c, const std::string& lobby, bool tournament) {
    c.db.Prepare(
            "INSERT OR IGNORE INTO clubhouse_lobbies (Lobby, Language, Tournament) VALUES (?, ?, "
            "?)")
        .BindAll(lobby, LanguageOf(lobby), tournament ? 1 : 0)
        .Run();
}

// "Club_House_Spanish_2" -> "Club_House_Spanish"; a name without a number stays.
std::string WithoutNumber(const std::string& lobby) {
    // Only an all-digit part after the last "_" counts as a number. "Club_House_" and
    // "Club_House_English" come back unchanged.
    const auto cut = lobby.rfind('_');
    if (cut == std::string::npos || cut + 1 == lobby.size()) {
        return lobby;
    }
    for (std::size_t i = cut + 1; i < lobby.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(lobby[i])) == 0) {
            return lobby;
        }
    }
    return lobby.substr(0, cut);
}

// The first numbered lobby of the family with room, or a new one after the last.
std::string LobbyWithRoom(ServiceContext& c, const std::string& family, bool tournament) {
    // Numbers are tried from 1 upwards and the search stops at the first gap. If "_1" holds 8
    // players and "_2" does not exist, "_2" is created and returned. The refusal comes only when
    // all 999 are full.
    for (int n = 1; n < 1000; ++n) {
        const std::string lobby = family + "_" + std::to_string(n);
        if (!LobbyExists(c, lobby)) {
            CreateLobby(c, lobby, tournament);
            return lobby;
        }
        if (PlayersInLobby(c, lobby) < kLobbyCapacity) {
            return lobby;
        }
    }
    throw ServiceRefusal("every club house of \"" + family + "\" is full");
}

// Names a lobby for the client to enter but reserves no place in it. PlacePlayer checks the
// capacity again, so the player can still be refused if others get in first.
ServiceReply GetRegionLobby(ServiceContext& c) {
    Expire(c);
    const std::string wanted = RequireName(c, "regionLobby");
    // Only the exact text "True" means a tournament; other values select the ordinary club houses.
    const bool tournament = c.form.Require("isTournament") == "True";
    // An online tournament's club house is named after the tournament and made on demand.
    if (tournament && !LobbyExists(c, wanted)) {
        CreateLobby(c, wanted, true);
    }
    if (LobbyExists(c, wanted) && PlayersInLobby(c, wanted) < kLobbyCapacity) {
        return ServiceReply::Text(wanted);
    }
    // A tournament keeps its whole name as the family, because a number at its end belongs to the
    // tournament: a full "Cup_3" overflows to "Cup_3_1". An ordinary "Club_House_Spanish_2" loses
    // its number, and the search restarts at "Club_House_Spanish_1".
    return ServiceReply::Text(
        LobbyWithRoom(c, tournament ? wanted : WithoutNumber(wanted), tournament));
}

ServiceReply GetEmptyLobby(ServiceContext& c) {
    Expire(c);
    // The fullest lobby that still has a place wins, so players gather instead of spreading out:
    // with 8, 5 and 0 players, the one with 5 is chosen. The left join keeps lobbies without
    // players, and counting p.Userid gives them 0 rather than 1.
    auto select = c.db.Prepare(
        "SELECT l.Lobby FROM clubhouse_lobbies l LEFT JOIN clubhouse_players p ON p.Lobby ="
        " l.Lobby WHERE l.Tournament = 0 GROUP BY l.Lobby HAVING COUNT(p.Userid) < ?"
        " ORDER BY COUNT(p.Userid) DESC, l.Lobby LIMIT 1");
    select.Bind(1, kLobbyCapacity);
    if (select.Step()) {
        return ServiceReply::Text(select.Text(0));
    }
    // Reached when every ordinary lobby is full; the search then normally adds the next English
    // one.
    return ServiceReply::Text(LobbyWithRoom(c, "Club_House_English", false));
}

// Lists the ordinary lobbies with their player counts, empty ones included. Tournament lobbies are
// left out.
ServiceReply GetLobbies(ServiceContext& c) {
    Expire(c);
    auto select = c.db.Prepare(
        "SELECT l.Lobby, l.Language, COUNT(p.Userid) FROM clubhouse_lobbies l LEFT JOIN"
        " clubhouse_players p ON p.Lobby = l.Lobby WHERE l.Tournament = 0 GROUP BY l.Lobby"
        " ORDER BY l.Lobby");
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        nlohmann::ordered_json row;
        row["lobby"] = select.Text(0);
        row["language"] = select.Text(1);
        row["players"] = select.Int(2);
        rows.push_back(row);
    }
    nlohmann::ordered_json record;
    record["rows"] = rows;
    return ServiceReply::Record(record);
}

// Puts the player where the form says. Lobby "null" keeps his club house (a match started);
// room "null" takes him out of his room. A room he goes to must be one of his club house's.
ServiceReply PlacePlayer(ServiceContext& c, bool requireLobby) {
    // Running this first frees the places of timed-out players before the capacity checks. It may
    // also remove the player himself, in which case a lobby of "null" is refused below.
    Expire(c);
    const std::string& userid = RequirePlayer(c, "userid");
    const std::string lobbyField = RequireName(c, "lobby");
    const std::string roomField = RequireName(c, "room");
    const bool isHost = c.form.RequireInt32("ishost") != 0;
    const std::string& gameMode = c.form.Require("gamemode", kMaxName);
    std::string lobby = lobbyField;
    if (lobbyField == kNull) {
        // Set for clubHouseAddPlayer, which needs a real lobby name; clubHouseUpdatePlayer may
        // keep the current one.
        if (requireLobby) {
            throw ServiceRefusal("a player enters a club house by its name");
        }
        auto select = c.db.Prepare("SELECT Lobby FROM clubhouse_players WHERE Userid = ?");
        select.Bind(1, userid);
        if (!select.Step()) {
            throw ServiceRefusal("the player is in no club house");
        }
        lobby = select.Text(0);
    } else if (!LobbyExists(c, lobby)) {
        throw ServiceRefusal("no club house \"" + lobby + "\"");
    }
    std::string room = roomField == kNull ? std::string() : roomField;
    if (!room.empty()) {
        // An unknown room gives an empty lobby name, which differs from the player's, so this one
        // comparison refuses both missing rooms and rooms of other club houses.
        if (RoomLobby(c, room) != lobby) {
            throw ServiceRefusal("no room \"" + room + "\" in the player's club house");
        }
        auto inside = c.db.Prepare("SELECT Room FROM clubhouse_players WHERE Userid = ?");
        inside.Bind(1, userid);
        // A player who is already in the room takes no new place. Without this, the fourth player
        // of a full room would be refused on his next update.
        const bool already = inside.Step() && inside.Text(0) == room;
        if (!already && PlayersInRoom(c, room) >= kRoomCapacity) {
            throw ServiceRefusal("the room \"" + room + "\" is full");
        }
    }
    auto current = c.db.Prepare("SELECT Lobby FROM clubhouse_players WHERE Userid = ?");
    current.Bind(1, userid);
    // The same rule for the club house: a player without a row or coming from another lobby needs
    // a free place, one who stays does not.
    const bool moving = !current.Step() || current.Text(0) != lobby;
    if (moving && PlayersInLobby(c, lobby) >= kLobbyCapacity) {
        throw ServiceRefusal("the club house \"" + lobby + "\" is full");
    }
    const std::int64_t now = Seconds(c.nowTicks);
    // Userid is the primary key, so a player has one row and is in one place at a time; entering
    // elsewhere overwrites the old place. An empty Room means that he is in the lobby only.
    c.db.Prepare(
            "INSERT INTO clubhouse_players (Userid, Lobby, Room, IsHost, GameMode, LastSeen)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (Userid) DO UPDATE SET Lobby = ?2,"
            " Room = ?3, IsHost = ?4, GameMode = ?5, LastSeen = ?6")
        .BindAll(userid, lobby, room, isHost ? 1 : 0, gameMode, now)
        .Run();
    // Kept apart from clubhouse_players because it outlives the stay: the row remains after the
    // player leaves or times out, and the recent-activity lists read it.
    c.db.Prepare(
            "INSERT INTO players_activity_clubhouse (Userid, Seen) VALUES (?1, ?2)"
            " ON CONFLICT (Userid) DO UPDATE SET Seen = ?2")
        .BindAll(userid, now)
        .Run();
    // Entering or updating within a room restarts its 60 seconds, which count once it is empty.
    if (!room.empty()) {
        c.db.Prepare("UPDATE clubhouse_rooms SET Touched = ? WHERE Room = ?")
            .BindAll(now, room)
            .Run();
    }
    return ServiceReply::Bool(true);
}

// Keeps a player from timing out and tells him whether he is still inside. His activity is
// recorded either way, but a player without a row is not put back.
ServiceReply RefreshPlayer(ServiceContext& c) {
    Expire(c);
    const std::string& userid = RequirePlayer(c, "userid");
    const std::int64_t now = Seconds(c.nowTicks);
    c.db.Prepare(
            "INSERT INTO players_activity_clubhouse (Userid, Seen) VALUES (?1, ?2)"
            " ON CONFLICT (Userid) DO UPDATE SET Seen = ?2")
        .BindAll(userid, now)
        .Run();
    auto update = c.db.Prepare("UPDATE clubhouse_players SET LastSeen = ?2 WHERE Userid = ?1");
    update.BindAll(userid, now).Run();
    // False means that he left or that Expire has just removed him after more than 30 seconds of
    // silence; he then has to be placed again.
    auto inside = c.db.Prepare("SELECT 1 FROM clubhouse_players WHERE Userid = ?");
    inside.Bind(1, userid);
    return ServiceReply::Bool(inside.Step());
}

// Leaving succeeds even for a player who is not inside, so the request can be repeated. The
// activity row stays, and he still shows as recently active for up to 300 seconds.
ServiceReply DeletePlayer(ServiceContext& c) {
    const std::string& userid = c.form.RequireNonEmpty("userid", kMaxName);
    c.db.Prepare("DELETE FROM clubhouse_players WHERE Userid = ?").Bind(1, userid).Run();
    return ServiceReply::Bool(true);
}

// Takes a player out of the room he is in (the players who wait for him give up on him).
ServiceReply RemovePlayer(ServiceContext& c) {
    const std::string& userid = c.form.RequireNonEmpty("userid", kMaxName);
    const std::string room = RequireName(c, "room");
    // The room must match as well, so a late request about an old room cannot pull the player out
    // of the one he has moved to.
    auto select = c.db.Prepare("SELECT 1 FROM clubhouse_players WHERE Userid = ? AND Room = ?");
    select.BindAll(userid, room);
    if (!select.Step()) {
        throw ServiceRefusal("the player is not in the room \"" + room + "\"");
    }
    // Only the room is cleared; he stays in the club house and keeps his place there.
    c.db.Prepare("UPDATE clubhouse_players SET Room = '' WHERE Userid = ?").Bind(1, userid).Run();
    return ServiceReply::Bool(true);
}

// Reads the columns by position, so the indexes here must follow the order in kPlayerColumns.
nlohmann::ordered_json PlayerRow(Statement& select, std::int64_t now) {
    nlohmann::ordered_json row;
    row["userId"] = select.Text(0);
    row["nick"] = select.Text(1);
    row["lobby"] = select.Text(2);
    row["room"] = select.Text(3);
    row["tournamentId"] = select.Int(4);
    row["checking"] = select.Int(5) != 0;
    row["isFriend"] = "";
    // Seen is null for a player without an activity row, so that is tested before the age. An age
    // of exactly 300 seconds still counts as recent.
    row["hasRecentActivity"] = !select.IsNull(6) && now - select.Int(6) <= kRecentSeconds;
    return row;
}

// Starts from players, so those outside the club houses are included unless the caller's condition
// drops them; they get empty names and zeros. Each join is on a primary key, so no player appears
// twice.
constexpr const char* kPlayerColumns =
    "SELECT pl.Userid, pl.Nick, COALESCE(p.Lobby, ''), COALESCE(p.Room, ''),"
    " COALESCE(l.TournamentId, 0), CASE WHEN p.Room <> '' THEN 1 ELSE 0 END, a.Seen"
    " FROM players pl LEFT JOIN clubhouse_players p ON p.Userid = pl.Userid"
    " LEFT JOIN clubhouse_lobbies l ON l.Lobby = p.Lobby"
    " LEFT JOIN players_activity_clubhouse a ON a.Userid = pl.Userid";

// A page of players; `where` names its values ?1 (bound by `bind`), the page takes ?8 and ?9.
ServiceReply PlayerList(ServiceContext& c, const std::string& where,
                        const std::function<void(Statement&)>& bind, int limit, int offset) {
    const std::int64_t now = Seconds(c.nowTicks);
    // Counting over the same query and condition keeps numRows in step with the list. It is the
    // total over all pages, not the rows in this one. The condition is pasted into the SQL, so it
    // must be fixed text with its values passed through bind.
    auto count = c.db.Prepare("SELECT COUNT(*) FROM (" + std::string(kPlayerColumns) + where + ")");
    bind(count);
    count.Step();
    const std::int64_t total = count.Int(0);
    auto select = c.db.Prepare(std::string(kPlayerColumns) + where +
                               " ORDER BY pl.Nick, pl.Userid LIMIT ?8 OFFSET ?9");
    // The values are bound again because this is a second statement. Ordering by Userid after Nick
    // keeps pages stable when players share a nick.
    bind(select);
    select.Bind(8, limit).Bind(9, offset);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        rows.push_back(PlayerRow(select, now));
    }
    nlohmann::ordered_json record;
    record["rows"] = rows;
    record["cachedOffset"] = offset;
    record["nextUpdate"] = 0;
    record["numRows"] = total;
    return ServiceReply::Record(record);
}

// One page of kLobbyCapacity rows covers a whole lobby. An unknown lobby gives an empty list, not
// a refusal.
ServiceReply GetPlayersInLobby(ServiceContext& c) {
    Expire(c);
    const std::string lobby = RequireName(c, "lobby");
    return PlayerList(
        c, " WHERE p.Lobby = ?1", [&](Statement& s) { s.Bind(1, lobby); }, kLobbyCapacity, 0);
}

ServiceReply GetPlayers(ServiceContext& c) {
    Expire(c);
    RequirePlayer(c, "userid");
    // The lower bound matters as much as the upper: SQLite takes a negative LIMIT as no limit at
    // all. A request for 250 gives 100, and one for -5 gives 0.
    const int limit = std::clamp(c.form.RequireInt32("limit"), 0, 100);
    const int offset = std::max(c.form.RequireInt32("offset"), 0);
    return PlayerList(
        c, " WHERE p.Lobby IS NOT NULL", [](Statement&) {}, limit, offset);
}

// The players seen lately, the asking one first; the stand-in keeps no friend lists, so a
// friends-only list holds the asking player alone.
ServiceReply GetOnlinePlayers(ServiceContext& c) {
    Expire(c);
    const std::string& player = RequirePlayer(c, "player");
    const bool friendsOnly = c.form.Require("friendsOnly") == "1";
    c.form.RequireInt32("order");
    const int offset = std::max(c.form.RequireInt32("offset"), 0);
    if (friendsOnly) {
        return PlayerList(
            c, " WHERE pl.Userid = ?1", [&](Statement& s) { s.Bind(1, player); }, kPageRows,
            offset);
    }
    // Recent activity is wider than presence: a player who left a club house 2 minutes ago is
    // still listed, with an empty lobby and room.
    const std::int64_t since = Seconds(c.nowTicks) - kRecentSeconds;
    return PlayerList(
        c, " WHERE a.Seen >= ?1", [&](Statement& s) { s.Bind(1, since); }, kPageRows, offset);
}

// Counts with the same 300-second window as GetOnlinePlayers, so playersOnline agrees with the
// numRows of that list.
ServiceReply GetPlayersMain(ServiceContext& c) {
    Expire(c);
    RequirePlayer(c, "userid");
    auto select = c.db.Prepare("SELECT COUNT(*) FROM players_activity_clubhouse WHERE Seen >= ?");
    select.Bind(1, Seconds(c.nowTicks) - kRecentSeconds);
    select.Step();
    nlohmann::ordered_json record;
    record["playersOnline"] = select.Int(0);
    record["friendsOnline"] = 0;
    return ServiceReply::Record(record);
}

ServiceReply CountPlayersInRoom(ServiceContext& c) {
    Expire(c);
    const std::string room = RequireName(c, "room");
    // -1 tells a missing or expired room apart from an existing one with nobody in it, which gives
    // 0.
    if (RoomLobby(c, room).empty()) {
        return ServiceReply::Int(-1);
    }
    return ServiceReply::Int(PlayersInRoom(c, room));
}

// An unknown lobby is answered with zeros instead of being refused.
ServiceReply CountPlayersInLobby(ServiceContext& c) {
    Expire(c);
    const std::string lobby = RequireName(c, "lobby");
    auto select =
        c.db.Prepare("SELECT Tournament, TournamentId FROM clubhouse_lobbies WHERE Lobby = ?");
    select.Bind(1, lobby);
    const bool known = select.Step();
    nlohmann::ordered_json record;
    record["numPlayers"] = PlayersInLobby(c, lobby);
    record["isTournamentLobby"] = known ? select.Int(0) : 0;
    record["tournamentId"] = known ? select.Int(1) : 0;
    return ServiceReply::Record(record);
}

// The player who registers a room must be in its club house; the first one is its creator, and
// the joining side's registration of the same room changes nothing.
ServiceReply AddRoom(ServiceContext& c) {
    Expire(c);
    const std::string room = RequireName(c, "room");
    const std::string lobby = RequireName(c, "lobby");
    const std::string& gameMode = c.form.Require("gamemode", kMaxName);
    const bool friends = c.form.RequireInt32("friends") != 0;
    const std::string& player = RequirePlayer(c, "player");
    // The creator must therefore have been placed in the lobby before he registers the room.
    auto inLobby = c.db.Prepare("SELECT 1 FROM clubhouse_players WHERE Userid = ? AND Lobby = ?");
    inLobby.BindAll(player, lobby);
    if (!inLobby.Step()) {
        throw ServiceRefusal("the player is not in the club house \"" + lobby + "\"");
    }
    const std::string existing = RoomLobby(c, room);
    if (!existing.empty()) {
        // Room names are unique across all club houses, since Room is the primary key. A second
        // registration from the same lobby succeeds but its game mode and friends setting are
        // ignored.
        if (existing != lobby) {
            throw ServiceRefusal("the room \"" + room + "\" is in another club house");
        }
        return ServiceReply::Bool(true);
    }
    // This does not put the creator in the room. The new room is empty, and Touched gives him 60
    // seconds to be placed in it before it may be deleted.
    c.db.Prepare(
            "INSERT INTO clubhouse_rooms (Room, Lobby, Creator, Creation, Touched, GameMode,"
            " Friends) VALUES (?, ?, ?, ?, ?, ?, ?)")
        .BindAll(room, lobby, player, ServerClock::Format(c.nowTicks), Seconds(c.nowTicks),
                 gameMode, friends ? 1 : 0)
        .Run();
    return ServiceReply::Bool(true);
}

// Restarts the empty-room countdown. Expire is not called here, so a room past its 60 seconds is
// still saved if no other request has removed it yet.
ServiceReply UpdateRoom(ServiceContext& c) {
    const std::string room = RequireRoom(c);
    c.db.Prepare("UPDATE clubhouse_rooms SET Touched = ? WHERE Room = ?")
        .BindAll(Seconds(c.nowTicks), room)
        .Run();
    return ServiceReply::Bool(true);
}

// A room goes only while nobody but its creator is in it.
ServiceReply DeleteRoom(ServiceContext& c) {
    const std::string room = RequireName(c, "room");
    // The join finds nothing for an unknown room, so the count is 0 and deleting a room that is
    // already gone succeeds.
    auto others = c.db.Prepare(
        "SELECT COUNT(*) FROM clubhouse_players p JOIN clubhouse_rooms r ON r.Room = p.Room"
        " WHERE p.Room = ? AND p.Userid <> r.Creator");
    others.Bind(1, room);
    others.Step();
    if (others.Int(0) > 0) {
        throw ServiceRefusal("other players are in the room \"" + room + "\"");
    }
    c.db.Prepare("DELETE FROM clubhouse_rooms WHERE Room = ?").Bind(1, room).Run();
    // Room in clubhouse_players is not a foreign key, so the creator's row has to be cleared by
    // hand. Otherwise he would count as a player of a later room registered under the same name.
    c.db.Prepare("UPDATE clubhouse_players SET Room = '' WHERE Room = ?").Bind(1, room).Run();
    return ServiceReply::Bool(true);
}

// A match starts among the players in its room.
ServiceReply CloseRoom(ServiceContext& c) {
    const std::string room = RequireRoom(c);
    if (PlayersInRoom(c, room) == 0) {
        throw ServiceRefusal("nobody plays in the room \"" + room + "\"");
    }
    c.db.Prepare("UPDATE clubhouse_rooms SET Playing = 1 WHERE Room = ?").Bind(1, room).Run();
    return ServiceReply::Bool(true);
}

// Reports the flag that CloseRoom sets. A room that does not exist gives false, the same answer as
// one whose match has not started.
ServiceReply RoomIsClosed(ServiceContext& c) {
    const std::string room = RequireName(c, "room");
    auto select = c.db.Prepare("SELECT Playing FROM clubhouse_rooms WHERE Room = ?");
    select.Bind(1, room);
    return ServiceReply::Bool(select.Step() && select.Int(0) != 0);
}

// Rooms start with private chat on, the column's default, until this service sets it to 0.
ServiceReply PrivateRoom(ServiceContext& c) {
    const std::string room = RequireRoom(c);
    const bool isPrivate = c.form.RequireInt32("private") != 0;
    c.db.Prepare("UPDATE clubhouse_rooms SET PrivateChat = ? WHERE Room = ?")
        .BindAll(isPrivate ? 1 : 0, room)
        .Run();
    return ServiceReply::Bool(true);
}

ServiceReply UpdateMatch(ServiceContext& c) {
    const std::string room = RequireRoom(c);
    auto text = [&](const char* field) { return c.form.Require(field, kMaxName); };
    // The fields are read while the arguments are built, before Run, so one that throws leaves the
    // row untouched. The values must follow the order of the columns, with the room last for the
    // WHERE. Touched is renewed too, so setting up a match also restarts the countdown.
    c.db.Prepare(
            "UPDATE clubhouse_rooms SET GameMode = ?, Course = ?, Scoring = ?, HoleSet = ?,"
            " Clubs = ?, Attempts = ?, Holes = ?, GreenSpeed = ?, Orography = ?,"
            " TournamentId = ?, Touched = ? WHERE Room = ?")
        .BindAll(text("gamemode"), text("course"), text("scoring"), text("holeset"), text("clubs"),
                 text("attempts"), text("holes"), text("greenspeed"), text("orography"),
                 c.form.RequireInt32("tournamentid"), Seconds(c.nowTicks), room)
        .Run();
    return ServiceReply::Bool(true);
}

// RoomRow reads these columns by position: the player count from the subquery is column 17 and
// TournamentId is column 18.
constexpr const char* kRoomColumns =
    "SELECT r.Room, r.Creation, r.Touched, r.Creator, COALESCE(pl.Nick, ''), r.Playing,"
    " r.PrivateChat, r.Friends, r.GameMode, r.Course, r.Scoring, r.HoleSet, r.Clubs, r.Attempts,"
    " r.Holes, r.GreenSpeed, r.Orography,"
    " (SELECT COUNT(*) FROM clubhouse_players p WHERE p.Room = r.Room), r.TournamentId"
    " FROM clubhouse_rooms r LEFT JOIN players pl ON pl.Userid = r.Creator";

nlohmann::ordered_json RoomRow(Statement& s, std::int64_t now) {
    nlohmann::ordered_json row;
    const std::int64_t players = s.Int(17);
    row["room"] = s.Text(0);
    row["creation"] = s.Text(1);
    // Seconds until an empty room may be deleted: one touched 45 seconds ago has 15 left. A room
    // with players also shows 0, so the value has to be read together with playerNum.
    row["timeLeft"] =
        players == 0 ? std::max<std::int64_t>(0, kEmptyRoomSeconds - (now - s.Int(2))) : 0;
    row["creator"] = s.Text(3);
    row["creatorNick"] = s.Text(4);
    row["playing"] = s.Int(5) != 0;
    row["privateChat"] = s.Int(6) != 0;
    row["friends"] = s.Int(7) != 0;
    row["gameMode"] = s.Text(8);
    row["course"] = s.Text(9);
    row["scoring"] = s.Text(10);
    row["holeSet"] = s.Text(11);
    row["clubs"] = s.Text(12);
    row["attempts"] = s.Text(13);
    row["holes"] = s.Text(14);
    row["greenSpeed"] = s.Text(15);
    row["orography"] = s.Text(16);
    row["playerNum"] = players;
    row["tournamendId"] = s.Int(18);
    return row;
}

ServiceReply GetRooms(ServiceContext& c) {
    Expire(c);
    const std::string lobby = RequireName(c, "lobby");
    auto select =
        c.db.Prepare(std::string(kRoomColumns) + " WHERE r.Lobby = ? ORDER BY r.Creation, r.Room");
    select.Bind(1, lobby);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        rows.push_back(RoomRow(select, Seconds(c.nowTicks)));
    }
    nlohmann::ordered_json record;
    record["rows"] = rows;
    return ServiceReply::Record(record);
}

ServiceReply GetRoomInfo(ServiceContext& c) {
    Expire(c);
    const std::string room = RequireRoom(c);
    auto select = c.db.Prepare(std::string(kRoomColumns) + " WHERE r.Room = ?");
    select.Bind(1, room);
    // The result needs no check, because RequireRoom has just found the room.
    select.Step();
    return ServiceReply::Record(RoomRow(select, Seconds(c.nowTicks)));
}

// True only when the room exists and somebody is in it; an unknown room gives false, not a
// refusal.
ServiceReply CheckPlayerRoom(ServiceContext& c) {
    Expire(c);
    const std::string room = RequireName(c, "room");
    return ServiceReply::Bool(!RoomLobby(c, room).empty() && PlayersInRoom(c, room) > 0);
}

ServiceReply GetRoomTime(ServiceContext& c) {
    Expire(c);
    const std::string room = RequireRoom(c);
    auto select = c.db.Prepare("SELECT Touched FROM clubhouse_rooms WHERE Room = ?");
    select.Bind(1, room);
    select.Step();
    // The same rule as timeLeft in RoomRow: an occupied room has no countdown and answers 0.
    if (PlayersInRoom(c, room) > 0) {
        return ServiceReply::Int(0);
    }
    return ServiceReply::Int(
        std::max<std::int64_t>(0, kEmptyRoomSeconds - (Seconds(c.nowTicks) - select.Int(0))));
}

}  // namespace

void ClubHouseServices::Register(ServiceRegistry& registry) {
    // The tables refer to players, which this schema does not create. The closing insert adds one
    // ordinary lobby per language, numbered 1, so that LobbyWithRoom continues each family from
    // there.
    registry.AddSchema(
        {"clubhouse",
         {Migration{{"CREATE TABLE clubhouse_lobbies ("
                     " Lobby TEXT PRIMARY KEY NOT NULL,"
                     " Language TEXT NOT NULL,"
                     " Tournament INTEGER NOT NULL DEFAULT 0,"
                     " TournamentId INTEGER NOT NULL DEFAULT 0) STRICT",
                     "CREATE TABLE clubhouse_players ("
                     " Userid TEXT PRIMARY KEY NOT NULL REFERENCES players (Userid),"
                     " Lobby TEXT NOT NULL REFERENCES clubhouse_lobbies (Lobby),"
                     " Room TEXT NOT NULL DEFAULT '',"
                     " IsHost INTEGER NOT NULL DEFAULT 0,"
                     " GameMode TEXT NOT NULL DEFAULT '',"
                     " LastSeen INTEGER NOT NULL) STRICT",
                     "CREATE INDEX clubhouse_players_lobby ON clubhouse_players (Lobby)",
                     "CREATE INDEX clubhouse_players_room ON clubhouse_players (Room)",
                     "CREATE TABLE clubhouse_rooms ("
                     " Room TEXT PRIMARY KEY NOT NULL,"
                     " Lobby TEXT NOT NULL REFERENCES clubhouse_lobbies (Lobby),"
                     " Creator TEXT NOT NULL REFERENCES players (Userid),"
                     " Creation TEXT NOT NULL,"
                     " Touched INTEGER NOT NULL,"
                     " Playing INTEGER NOT NULL DEFAULT 0,"
                     " PrivateChat INTEGER NOT NULL DEFAULT 1,"
                     " Friends INTEGER NOT NULL DEFAULT 0,"
                     " GameMode TEXT NOT NULL DEFAULT '',"
                     " Course TEXT NOT NULL DEFAULT '',"
                     " Scoring TEXT NOT NULL DEFAULT '',"
                     " HoleSet TEXT NOT NULL DEFAULT '',"
                     " Clubs TEXT NOT NULL DEFAULT '',"
                     " Attempts TEXT NOT NULL DEFAULT '',"
                     " Holes TEXT NOT NULL DEFAULT '',"
                     " GreenSpeed TEXT NOT NULL DEFAULT '',"
                     " Orography TEXT NOT NULL DEFAULT '',"
                     " TournamentId INTEGER NOT NULL DEFAULT 0) STRICT",
                     "CREATE TABLE players_activity_clubhouse ("
                     " Userid TEXT PRIMARY KEY NOT NULL REFERENCES players (Userid),"
                     " Seen INTEGER NOT NULL) STRICT",
                     "INSERT INTO clubhouse_lobbies (Lobby, Language) VALUES"
                     " ('Club_House_English_1', 'English'), ('Club_House_Spanish_1', 'Spanish'),"
                     " ('Club_House_French_1', 'French'), ('Club_House_Korean_1', 'Korean'),"
                     " ('Club_House_Japanese_1', 'Japanese')"},
                    nullptr}}});
    // The names are the ones requests arrive under. Adding and updating a player share PlacePlayer
    // and differ only in whether a lobby must be named.
    const std::pair<const char*, ServiceHandler> services[] = {
        {"clubHouseAddPlayer", [](ServiceContext& c) { return PlacePlayer(c, true); }},
        {"clubHouseUpdatePlayer", [](ServiceContext& c) { return PlacePlayer(c, false); }},
        {"clubHouseRefreshPlayer", &RefreshPlayer},
        {"clubHouseDeletePlayer", &DeletePlayer},
        {"clubHouseRemovePlayer", &RemovePlayer},
        {"clubHouseGetPlayers", &GetPlayers},
        {"clubHouseGetOnlinePlayers", &GetOnlinePlayers},
        {"clubHouseGetPlayersMain", &GetPlayersMain},
        {"clubHouseCountPlayersInRoom", &CountPlayersInRoom},
        {"clubHouseCountPlayersInLobby", &CountPlayersInLobby},
        {"clubHouseGetPlayersInLobby", &GetPlayersInLobby},
        {"clubHouseAddRoom", &AddRoom},
        {"clubHouseUpdateRoom", &UpdateRoom},
        {"clubHouseDeleteRoom", &DeleteRoom},
        {"clubHouseCloseRoom", &CloseRoom},
        {"clubHouseRoomIsClosed", &RoomIsClosed},
        {"clubHousePrivateRoom", &PrivateRoom},
        {"clubHouseUpdateMatch", &UpdateMatch},
        {"clubHouseGetRooms", &GetRooms},
        {"clubHouseGetRoomInfo", &GetRoomInfo},
        {"clubHouseCheckPlayerRoom", &CheckPlayerRoom},
        {"clubHouseGetRoomTime", &GetRoomTime},
        {"clubHouseGetEmptyLobby", &GetEmptyLobby},
        {"clubHouseGetRegionLobby", &GetRegionLobby},
        {"clubHouseGetLobbies", &GetLobbies},
    };
    for (const auto& [name, handler] : services) {
        registry.Add(ServiceRoot::Main, name, handler);
    }
}

}  // namespace golfserver
