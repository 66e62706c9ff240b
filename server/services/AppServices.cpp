/*
 * Answers which game version is current and whether maintenance is on, and stores error reports.
 * Two small tables hold the answers: Seed fills them when the schema is created, SetVersion and
 * SetMaintenance change them later, and the handlers read them afresh on each request. VersionOf
 * serves both version handlers and falls back to the row for "*". LogError writes to a table of
 * its own and first counts the player's recent rows there to limit how fast it grows.
 */
#include "server/services/AppServices.h"

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

// Stored as an ordinary platform value and compared for equality, so it is no SQL wildcard.
constexpr const char* kAnyPlatform = "*";

// Version 0.0 is never newer than a build, so a fresh server lets every build play.
constexpr const char* kInitialVersion = "0.0";
constexpr const char* kUpdateMessage =
    "A new version of the game is available.<br>Please update it to go on playing.";

// Returns the platform's own version row, or the "*" row when it has none.
ServiceReply VersionOf(Database& db, const std::string& platform) {
    // The comparison yields 1 for the platform's own row and 0 for "*", so descending order puts
    // the own row first. With rows for "android" and "*", a request for "android" gets its own row
    // and one for "ios" gets "*".
    auto select = db.Prepare(
        "SELECT version, message FROM app_versions WHERE platform IN (?, ?)"
        " ORDER BY platform = ? DESC LIMIT 1");
    select.BindAll(platform, kAnyPlatform, platform);
    if (!select.Step()) {
        // Seed writes the "*" row, so this is reached only if that row has been removed.
        throw ServiceRefusal("no version is known");
    }
    nlohmann::ordered_json record;
    record["message"] = select.Text(1);
    record["version"] = select.Text(0);
    return ServiceReply::Record(record);
}

ServiceReply GetVersionByPlatform(ServiceContext& c) {
    return VersionOf(c.db, c.form.RequireNonEmpty("platform"));
}

ServiceReply GetVersion(ServiceContext& c) {
    // The id selects nothing: its value is dropped and the "*" row is the answer.
    c.form.RequireInt32("id");
    return VersionOf(c.db, kAnyPlatform);
}

ServiceReply Maintenance(ServiceContext& c) {
    auto select = c.db.Prepare("SELECT value FROM app_settings WHERE name = 'maintenance'");
    // A missing row counts as no maintenance, and so does any text other than exactly "1".
    return ServiceReply::Bool(select.Step() && select.Text(0) == "1");
}

// An error report holds a few names, a message and a stack; more is not a report.
constexpr std::size_t kMaxReportName = 128;
constexpr std::size_t kMaxReportMessage = 2048;
constexpr std::size_t kMaxReportDetails = 16384;
// Reports a player may file in a minute: a game caught in a failing loop would otherwise fill
// the disk.
constexpr std::int64_t kReportsPerMinute = 30;

// Fields are read and checked before the database is touched, so a refused report leaves no row.
// The userid is stored as sent, without a look-up in players.
ServiceReply LogError(ServiceContext& c) {
    const auto& f = c.form;
    const std::string& userid = f.Require("userid", kMaxReportName);
    const std::string& app = f.Require("app", kMaxReportName);
    const std::string& scene = f.Require("scene", kMaxReportName);
    const std::string& action = f.RequireNonEmpty("action", kMaxReportName);
    const std::string& code = f.RequireNonEmpty("code", kMaxReportName);
    const std::string& message = f.Require("message", kMaxReportMessage);
    const std::string& details = f.Require("details", kMaxReportDetails);
    const std::string& version = f.Require("version", kMaxReportName);
    auto recent =
        c.db.Prepare("SELECT COUNT(*) FROM error_reports WHERE userid = ? AND received > ?");
    // The limit looks back over a sliding 60 seconds. Both sides of the comparison are texts made
    // by ServerClock::Format, which must sort in time order for it to work.
    recent.BindAll(userid, ServerClock::Format(c.nowTicks - 60 * ServerClock::kTicksPerSecond));
    // With 30 reports in the window the next one is refused. A refused report is not stored, so it
    // does not prolong the wait.
    if (recent.Step() && recent.Int(0) >= kReportsPerMinute) {
        throw ServiceRefusal("too many error reports from this player; try again in a minute");
    }
    c.db.Prepare(
            "INSERT INTO error_reports (received, userid, app, scene, action, code, message,"
            " details, version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(ServerClock::Format(c.nowTicks), userid, app, scene, action, code, message,
                 details, version)
        .Run();
    return ServiceReply::Bool(true);
}

// Needs both tables, so it belongs to the migration that creates them. It must run once: the plain
// insert of the maintenance row fails if the name is already there.
void Seed(Database& db) {
    AppServices::SetVersion(db, kAnyPlatform, kInitialVersion, kUpdateMessage);
    db.Prepare("INSERT INTO app_settings (name, value) VALUES ('maintenance', '0')").Run();
}

}  // namespace

void AppServices::Register(ServiceRegistry& registry) {
    // The second migration adds just the index that LogError's count searches, by player first and
    // then by time.
    registry.AddSchema({"app",
                        {Migration{{"CREATE TABLE app_versions ("
                                    " platform TEXT PRIMARY KEY,"
                                    " version TEXT NOT NULL,"
                                    " message TEXT NOT NULL) STRICT",
                                    "CREATE TABLE app_settings ("
                                    " name TEXT PRIMARY KEY,"
                                    " value TEXT NOT NULL) STRICT",
                                    "CREATE TABLE error_reports ("
                                    " id INTEGER PRIMARY KEY,"
                                    " received TEXT NOT NULL,"
                                    " userid TEXT NOT NULL,"
                                    " app TEXT NOT NULL,"
                                    " scene TEXT NOT NULL,"
                                    " action TEXT NOT NULL,"
                                    " code TEXT NOT NULL,"
                                    " message TEXT NOT NULL,"
                                    " details TEXT NOT NULL,"
                                    " version TEXT NOT NULL) STRICT"},
                                   &Seed},
                         Migration{{"CREATE INDEX error_reports_by_player ON error_reports"
                                    " (userid, received)"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "appGetVersion", &GetVersion);
    registry.Add(ServiceRoot::Main, "appGetVersionByPlatform", &GetVersionByPlatform);
    registry.Add(ServiceRoot::Main, "appMaintenance", &Maintenance);
    registry.Add(ServiceRoot::Aux, "logError", &LogError);
}

void AppServices::SetVersion(Database& db, const std::string& platform, const std::string& version,
                             const std::string& message) {
    // The platform is the primary key, so a second call for it replaces the row. Version and
    // message change together; a caller who wants to keep the message must pass it again.
    db.Prepare(
          "INSERT INTO app_versions (platform, version, message) VALUES (?, ?, ?)"
          " ON CONFLICT (platform) DO UPDATE SET version = excluded.version,"
          " message = excluded.message")
        .BindAll(platform, version, message)
        .Run();
}

void AppServices::SetMaintenance(Database& db, bool underMaintenance) {
    // Maintenance compares with the same "1", so the two must change together. The upsert also
    // restores the row if it is missing.
    db.Prepare(
          "INSERT INTO app_settings (name, value) VALUES ('maintenance', ?)"
          " ON CONFLICT (name) DO UPDATE SET value = excluded.value")
        .Bind(1, underMaintenance ? "1" : "0")
        .Run();
}

}  // namespace golfserver
