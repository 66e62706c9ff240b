/*
 * Keeps one row per player in the players table and serves login, record updates, handicap and
 * presence from it. AutoRegisterOrLogin creates the row; the other handlers that write go through
 * RequireKnownUserid and refuse an id without one. Form fields are read and checked before the
 * write, which is a single statement per request. Register also puts PlayerInventory::PrepareField
 * in front of the two services that store a client's inventory, because their handlers write that
 * text as they find it.
 */
#include "server/services/PlayerServices.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/services/PlayerInventory.h"

namespace golfserver {

namespace {

// The client's placeholder for a missing platform id or name; never a real player.
constexpr const char* kUnregistered = "unregistered";

// Platform ids and display names are short; the record carrying them goes out at every login.
constexpr std::size_t kMaxUserid = 128;
constexpr std::size_t kMaxNick = 64;
// A two-letter code or a language's English name.
constexpr std::size_t kMaxIdiom = 32;

// LoadRecord reads these columns by position, from Userid at 0 to Rewards at 12, so a column
// inserted in the middle shifts the indexes after it.
constexpr const char* kRecordColumns =
    "Userid, Nick, Email, LeftHanded, Bucks, ZelkFees, LastHandicap, Handicap, Ruvazo,"
    " VoiceChatEnabled, Inventory, LastConnect, Rewards";

// The record as the login reply carries it, members in the record's field order.
std::optional<nlohmann::ordered_json> LoadRecord(Database& db, const std::string& userid) {
    auto select =
        db.Prepare(std::string("SELECT ") + kRecordColumns + " FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    if (!select.Step()) {
        return std::nullopt;
    }
    nlohmann::ordered_json record;
    record["Userid"] = select.Text(0);
    record["Nick"] = select.Text(1);
    record["Email"] = select.Text(2);
    // Flags are stored as 0 or 1; the comparison makes them JSON booleans in the reply.
    record["LeftHanded"] = select.Int(3) != 0;
    record["Bucks"] = select.Int(4);
    record["ZelkFees"] = select.Int(5);
    record["LastHandicap"] = select.Real(6);
    record["Handicap"] = select.Real(7);
    record["Ruvazo"] = select.Int(8);
    record["VoiceChatEnabled"] = select.Int(9) != 0;
    // Inventory and Rewards are stored as JSON text and parsed here, so the reply carries nested
    // objects and not quoted strings. The parse throws on malformed text, so whatever writes these
    // columns must write valid JSON.
    record["Inventory"] = nlohmann::ordered_json::parse(select.Text(10));
    record["LastConnect"] = select.Text(11);
    record["Rewards"] = nlohmann::ordered_json::parse(select.Text(12));
    return record;
}

bool Exists(Database& db, const std::string& userid) {
    auto select = db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    return select.Step();
}

const std::string& RequireUserid(const Form& form) {
    const std::string& userid = form.RequireNonEmpty("userid", kMaxUserid);
    // Without this test, clients that have no platform id would all log in to one shared row under
    // the placeholder.
    if (userid == kUnregistered) {
        throw ServiceRefusal("the player has no platform user id");
    }
    return userid;
}

// Players are found by a user id the client sends; an unknown one is refused, never created.
const std::string& RequireKnownUserid(ServiceContext& c) {
    const std::string& userid = RequireUserid(c.form);
    if (!Exists(c.db, userid)) {
        throw ServiceRefusal("unknown player \"" + userid + "\"");
    }
    return userid;
}

// Update refuses a nick that fails this test; AutoRegisterOrLogin refuses it for a new player and
// ignores it for a known one.
bool IsValidNick(const std::string& nick) {
    return !nick.empty() && nick != kUnregistered;
}

// Shared by Update and SetHandicap so that both keep the same range. A value such as 1e39 lies
// beyond the limit of about 3.4e38 and has no finite 32-bit form. The sign is not restricted.
double RequireHandicap(const Form& form) {
    const double handicap = form.RequireNumber("handicap");
    // The record keeps a 32-bit float.
    if (std::fabs(handicap) > FLT_MAX) {
        throw ServiceRefusal("field \"handicap\" is out of range");
    }
    return handicap;
}

ServiceReply AutoRegisterOrLogin(ServiceContext& c) {
    const std::string& userid = RequireUserid(c.form);
    // An empty or placeholder nick is not refused at this point, because a returning player may
    // log in with one; it matters only when a row has to be created.
    const std::string& nick = c.form.Require("nick", kMaxNick);
    const std::string now = ServerClock::Format(c.nowTicks);
    if (!Exists(c.db, userid)) {
        if (!IsValidNick(nick)) {
            throw ServiceRefusal("a nick is needed to register a player");
        }
        // The same moment fills LastConnect and registered. Columns not named here take the
        // schema's defaults, such as a handicap of 48.
        c.db.Prepare(
                "INSERT INTO players (Userid, Nick, Inventory, LastConnect, registered)"
                " VALUES (?, ?, ?, ?, ?)")
            .BindAll(userid, nick, PlayerInventory::Default().dump(), now, now)
            .Run();
    } else {
        // The platform's display name may have changed since the last login.
        auto update = c.db.Prepare(
            "UPDATE players SET LastConnect = ?1, Nick = CASE WHEN ?2 THEN ?3 ELSE Nick END"
            " WHERE Userid = ?4");
        // Parameter 2 is the flag the CASE tests: with 1 the nick sent replaces the stored one,
        // with 0 the stored one stays.
        update.Bind(1, now).Bind(2, IsValidNick(nick) ? 1 : 0).Bind(3, nick).Bind(4, userid).Run();
    }
    // The row was inserted or updated just above, so the optional holds a value. Reading it back
    // puts the defaults and the new LastConnect into the reply.
    return ServiceReply::Record(*LoadRecord(c.db, userid));
}

// An unknown player and a known one without an e-mail get the same empty reply. The column's
// default is the placeholder, which must not reach the client as if it were an address.
ServiceReply IsRegistered(ServiceContext& c) {
    auto select = c.db.Prepare("SELECT Email FROM players WHERE Userid = ?");
    select.Bind(1, c.form.RequireNonEmpty("userid", kMaxUserid));
    // The reply is the e-mail registered through the member app, empty when there is none.
    std::string email = select.Step() ? select.Text(0) : std::string();
    return ServiceReply::Text(email == kUnregistered ? std::string() : email);
}

ServiceReply Update(ServiceContext& c) {
    const Form& f = c.form;
    // This proves that the row exists, so the UPDATE below has a match and the handler can answer
    // true without asking how many rows changed. The other handlers that call it rely on the same
    // thing.
    const std::string& userid = RequireKnownUserid(c);
    const std::string& nick = f.RequireNonEmpty("nick", kMaxNick);
    if (!IsValidNick(nick)) {
        throw ServiceRefusal("field \"nick\" is not a player's nick");
    }
    // Every field is read before anything is written, so a bad field changes nothing.
    const bool leftHanded = f.RequireBool("leftHanded");
    const std::int32_t bucks = f.RequireInt32("bucks");
    const std::int32_t zelkFees = f.RequireInt32("zelkFees");
    const double handicap = RequireHandicap(f);
    const std::int32_t ruvazo = f.RequireInt32("ruvazo");
    // Validated before the database was locked.
    const std::string& inventory = f.Require("inventory");
    const std::string& idiom = f.Require("idiom", kMaxIdiom);
    // SQLite evaluates the right-hand sides against the row as it was, so LastHandicap receives
    // the old Handicap although both are set together. With 20 stored, sending 18 gives
    // LastHandicap 20 and Handicap 18; sending 18 again leaves the 20 in place, so repeated
    // updates do not lose the previous value.
    c.db.Prepare(
            "UPDATE players SET Nick = ?1, LeftHanded = ?2, Bucks = ?3, ZelkFees = ?4,"
            " LastHandicap = CASE WHEN Handicap <> ?5 THEN Handicap ELSE LastHandicap END,"
            " Handicap = ?5, Ruvazo = ?6, Inventory = ?7, idiom = ?8, LastConnect = ?9"
            " WHERE Userid = ?10")
        .Bind(1, nick)
        .Bind(2, leftHanded ? 1 : 0)
        .Bind(3, bucks)
        .Bind(4, zelkFees)
        .Bind(5, handicap)
        .Bind(6, ruvazo)
        .Bind(7, inventory)
        .Bind(8, idiom)
        .Bind(9, ServerClock::Format(c.nowTicks))
        .Bind(10, userid)
        .Run();
    return ServiceReply::Bool(true);
}

ServiceReply Refresh(ServiceContext& c) {
    const std::string& userid = RequireKnownUserid(c);
    // COALESCE keeps the stored physics when parameter 2 is NULL, which is what a request without
    // that field binds. The column itself stays NULL until a client first sends a value.
    auto update = c.db.Prepare(
        "UPDATE players SET LastConnect = ?1, physics = COALESCE(?2, physics) WHERE Userid = ?3");
    update.Bind(1, ServerClock::Format(c.nowTicks));
    if (const auto physics = c.form.OptionalInt32("physics")) {
        update.Bind(2, *physics);
    } else {
        update.BindNull(2);
    }
    update.Bind(3, userid).Run();
    return ServiceReply::Bool(true);
}

ServiceReply GetHandicap(ServiceContext& c) {
    // Nicks are not unique; the first player who registered with it answers.
    auto select =
        c.db.Prepare("SELECT Handicap FROM players WHERE Nick = ? ORDER BY rowid LIMIT 1");
    const std::string& nick = c.form.RequireNonEmpty("nick", kMaxNick);
    select.Bind(1, nick);
    if (!select.Step()) {
        throw ServiceRefusal("unknown player \"" + nick + "\"");
    }
    return ServiceReply::Float(select.Real(0));
}

ServiceReply SetHandicap(ServiceContext& c) {
    const std::string& userid = RequireKnownUserid(c);
    const double handicap = RequireHandicap(c.form);
    // Unlike Update, this moves Handicap to LastHandicap even when the value is unchanged: with
    // LastHandicap 20 and Handicap 18, sending 18 leaves both at 18.
    c.db.Prepare("UPDATE players SET LastHandicap = Handicap, Handicap = ? WHERE Userid = ?")
        .BindAll(handicap, userid)
        .Run();
    return ServiceReply::Bool(true);
}

// The player's presence: 1 while the game has focus, 0 when it loses it.
ServiceReply SetOnlineStatus(ServiceContext& c) {
    const std::string& userid = RequireKnownUserid(c);
    const std::int32_t online = c.form.RequireInt32("online");
    if (online != 0 && online != 1) {
        throw ServiceRefusal("online must be 0 or 1");
    }
    // onlineSince takes the time of the latest report, whether it is 0 or 1, so a repeated 1 moves
    // it forward too.
    c.db.Prepare("UPDATE players SET online = ?, onlineSince = ? WHERE Userid = ?")
        .BindAll(online, ServerClock::Format(c.nowTicks), userid)
        .Run();
    return ServiceReply::Bool(true);
}

ServiceReply SetInventory(ServiceContext& c) {
    const std::string& userid = RequireKnownUserid(c);
    // PrepareField has already replaced this field with its validated text, so it goes into the
    // table unchanged.
    const std::string& inventory = c.form.Require("inventory");
    c.db.Prepare("UPDATE players SET Inventory = ? WHERE Userid = ?")
        .BindAll(inventory, userid)
        .Run();
    return ServiceReply::Bool(true);
}

}  // namespace

void PlayerServices::Register(ServiceRegistry& registry) {
    // The e-mail default must stay the same text as kUnregistered, since IsRegistered turns
    // exactly that text into an empty reply. The presence columns come in a second migration and
    // carry defaults, because SQLite refuses to add a NOT NULL column without a non-null default.
    registry.AddSchema({"players",
                        {Migration{{"CREATE TABLE players ("
                                    " Userid TEXT PRIMARY KEY NOT NULL,"
                                    " Nick TEXT NOT NULL,"
                                    " Email TEXT NOT NULL DEFAULT 'unregistered',"
                                    " LeftHanded INTEGER NOT NULL DEFAULT 0,"
                                    " Bucks INTEGER NOT NULL DEFAULT 0,"
                                    " ZelkFees INTEGER NOT NULL DEFAULT 0,"
                                    " LastHandicap REAL NOT NULL DEFAULT 48,"
                                    " Handicap REAL NOT NULL DEFAULT 48,"
                                    " Ruvazo INTEGER NOT NULL DEFAULT 0,"
                                    " VoiceChatEnabled INTEGER NOT NULL DEFAULT 1,"
                                    " Inventory TEXT NOT NULL,"
                                    " LastConnect TEXT NOT NULL DEFAULT '',"
                                    " Rewards TEXT NOT NULL DEFAULT '{\"tournamentReward\":[]}',"
                                    " idiom TEXT NOT NULL DEFAULT '',"
                                    " physics INTEGER,"
                                    " registered TEXT NOT NULL) STRICT",
                                    "CREATE INDEX players_nick ON players (Nick)"},
                                   nullptr},
                         Migration{{"ALTER TABLE players ADD COLUMN online INTEGER NOT NULL"
                                    " DEFAULT 0",
                                    "ALTER TABLE players ADD COLUMN onlineSince TEXT NOT NULL"
                                    " DEFAULT ''"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "playerAutoRegisterOrLogin", &AutoRegisterOrLogin);
    registry.Add(ServiceRoot::Main, "playerIsRegistered", &IsRegistered);
    registry.Add(ServiceRoot::Main, "playerUpdate", &Update);
    registry.Add(ServiceRoot::Main, "playerRefresh", &Refresh);
    registry.Add(ServiceRoot::Main, "playerGetHandicap", &GetHandicap);
    registry.Add(ServiceRoot::Main, "playerSetHandicap", &SetHandicap);
    registry.Add(ServiceRoot::Main, "playerSetInventory", &SetInventory);
    registry.Add(ServiceRoot::Main, "onlineSetStatus", &SetOnlineStatus);
    // The names must match the ones registered above. Without these two lines the handlers would
    // store the client's raw text, and LoadRecord could throw on it at the player's next login.
    registry.AddPreparation(ServiceRoot::Main, "playerUpdate", &PlayerInventory::PrepareField);
    registry.AddPreparation(ServiceRoot::Main, "playerSetInventory",
                            &PlayerInventory::PrepareField);
}

}  // namespace golfserver
