/*
 * Stores logs uploaded through "logSave" and keeps only the newest ones. Each upload inserts a row
 * and then trims the table, so its size stays bounded without a separate cleanup job.
 */
#include "server/services/DiagnosticsServices.h"

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

constexpr std::size_t kMaxUserId = 64;
// "20240301_T1705" and "All_Classic_1_2" are short.
constexpr std::size_t kMaxTime = 32;
constexpr std::size_t kMaxGameInfo = 128;
// The whole log fits a request body; the HTTP front refuses anything larger.
constexpr std::size_t kMaxLog = 1 << 20;
// Counted over the whole table, not for each user.
constexpr int kKeptUploads = 100;

// The time of the form is kept as the text the client sent; savedAt takes the server's own clock
// from the context.
ServiceReply SaveLog(ServiceContext& c) {
    const std::string& userid = c.form.Require("userid", kMaxUserId);
    const std::string& time = c.form.Require("time", kMaxTime);
    const std::string& gameInfo = c.form.Require("gameInfo", kMaxGameInfo);
    const std::string& log = c.form.Require("log", kMaxLog);
    c.db.Prepare(
            "INSERT INTO saved_logs (userid, time, gameInfo, log, savedAt) VALUES (?, ?, ?, ?, ?)")
        .BindAll(userid, time, gameInfo, log, c.nowTicks)
        .Run();
    // Runs after the insert, so the new row counts among those kept: with ids 1 to 101 stored, id
    // 1 is deleted. Age is judged by id, not by either time.
    c.db.Prepare(
            "DELETE FROM saved_logs WHERE id NOT IN"
            " (SELECT id FROM saved_logs ORDER BY id DESC LIMIT ?)")
        .BindAll(kKeptUploads)
        .Run();
    return ServiceReply::Bool(true);
}

}  // namespace

void DiagnosticsServices::Register(ServiceRegistry& registry) {
    // AUTOINCREMENT never hands out an id again, so a higher id is a later upload, which the
    // trimming in SaveLog relies on.
    registry.AddSchema({"saved_logs",
                        {Migration{{"CREATE TABLE saved_logs ("
                                    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                    " userid TEXT NOT NULL,"
                                    " time TEXT NOT NULL,"
                                    " gameInfo TEXT NOT NULL,"
                                    " log TEXT NOT NULL,"
                                    " savedAt INTEGER NOT NULL) STRICT"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "logSave", &SaveLog);
}

}  // namespace golfserver
