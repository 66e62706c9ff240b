/*
 * Checks how stored data survives schema changes, failed migrations and a damaged file. The first
 * tests drive SchemaMigrator and Database directly on a separate file, where a part's version is
 * the number of its migrations applied so far. The last two work on the server's own database:
 * they stop and destroy the server, change the file on disk, then start a new server on the same
 * folder and question it through its services. That order matters, since the file must have no
 * other user while it is replaced.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/DatabaseError.h"
#include "server/SchemaMigrator.h"
#include "server/ServiceRegistry.h"
#include "server/services/ServiceCatalog.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using golfserver::Database;
using golfserver::Migration;
using golfserver::SchemaMigrator;
using golfserver::SchemaPart;

class StorageTest : public ServerFixture {
protected:
    // Hides the fixture's own SetUp, so it has to call it: the tests that begin with a service
    // call rely on the server started there.
    void SetUp() override {
        ServerFixture::SetUp();
        // Each case builds its own database file beside the running server's.
        file = dataDir / "migrations.sqlite";
    }

    // A row means the table exists, so the result of Step is the answer. Parameters are numbered
    // from 1, while columns are read from 0.
    static bool HasTable(Database& db, const std::string& name) {
        auto select = db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        select.Bind(1, name);
        return select.Step();
    }

    std::filesystem::path file;
};

TEST_F(StorageTest, FailingMigrationLeavesNothingBehindAndKeepsTheVersion) {
    Database db(file);
    const SchemaPart first = {"things", {Migration{{"CREATE TABLE things (id INTEGER)"}, {}}}};
    SchemaMigrator::Apply(db, {first});
    ASSERT_EQ(SchemaMigrator::Version(db, "things"), 1);

    // Both cases get through some work before they fail: the first creates extra and then alters a
    // table that does not exist, the second also inserts a row before its seed throws. Only a
    // rollback of the whole migration passes the checks below.
    struct Case {
        const char* what;
        Migration second;
    };
    const Case cases[] = {
        {"bad statement",
         Migration{{"CREATE TABLE extra (id INTEGER)", "ALTER TABLE nowhere ADD COLUMN x"}, {}}},
        {"failing seed",
         Migration{{"CREATE TABLE extra (id INTEGER)"},
                   [](Database& tx) {
                       tx.Prepare("INSERT INTO things (id) VALUES (?)").Bind(1, 7).Run();
                       throw golfserver::DatabaseError("seed failed");
                   }}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy of the first schema for each case, so both try to go from version 1 to 2 on
        // the same database.
        SchemaPart next = first;
        next.migrations.push_back(c.second);
        EXPECT_THROW(SchemaMigrator::Apply(db, {next}), golfserver::DatabaseError);
        EXPECT_EQ(SchemaMigrator::Version(db, "things"), 1);
        EXPECT_FALSE(HasTable(db, "extra"));
        auto count = db.Prepare("SELECT COUNT(*) FROM things");
        ASSERT_TRUE(count.Step());
        // The seed's row 7 must be gone too, although things itself belongs to the earlier
        // migration that stays.
        EXPECT_EQ(count.Int(0), 0);
    }
}

TEST_F(StorageTest, PartsKeepTheirOwnVersions) {
    Database db(file);
    const SchemaPart a = {"a", {Migration{{"CREATE TABLE a1 (x)"}, {}}}};
    SchemaPart b = {"b", {Migration{{"CREATE TABLE b1 (x)"}, {}}}};
    SchemaMigrator::Apply(db, {a, b});
    b.migrations.push_back(Migration{{"CREATE TABLE b2 (x)"}, {}});
    // Applying again runs only what is new; a rerun of a1's CREATE would fail.
    SchemaMigrator::Apply(db, {a, b});
    EXPECT_EQ(SchemaMigrator::Version(db, "a"), 1);
    EXPECT_EQ(SchemaMigrator::Version(db, "b"), 2);
    EXPECT_TRUE(HasTable(db, "b2"));
    // A part that was never applied reads as version 0 and is not an error.
    EXPECT_EQ(SchemaMigrator::Version(db, "unknown"), 0);
}

TEST_F(StorageTest, EveryEmptyTextIsBoundAsTextNeverAsNull) {
    Database db(file);
    // The two views are equal but differ inside: the default one has a null data pointer, which
    // SQLite's text binding takes as NULL, while the other points to an empty string. With NULL,
    // typeof would answer "null".
    for (const std::string_view empty : {std::string_view(), std::string_view("")}) {
        auto select = db.Prepare("SELECT typeof(?), length(?)");
        select.Bind(1, empty).Bind(2, empty);
        ASSERT_TRUE(select.Step());
        EXPECT_EQ(select.Text(0), "text");
        EXPECT_EQ(select.Int(1), 0);
    }
}

// A data folder written by a server that knew only the first version of the players' tables.
TEST_F(StorageTest, OlderPlayersTablesAreMigratedWithTheirPlayers) {
    ASSERT_TRUE(Call("playerAutoRegisterOrLogin", {{"userid", "OC-1"}, {"nick", "Ann"}}).ok());
    // The second call is kept for the comparison because it answers for a player who already
    // exists, as the call after the migration does.
    const Reply before = Call("playerAutoRegisterOrLogin", {{"userid", "OC-1"}, {"nick", "Ann"}});
    server->Stop();
    server.reset();
    const auto dbFile = dataDir / golfserver::GolfServer::kDatabaseFile;
    std::filesystem::remove(dbFile);

    golfserver::ServiceRegistry registry;
    golfserver::ServiceCatalog::RegisterAll(registry);
    std::vector<SchemaPart> older = registry.Schema();
    // Only the players part is cut back to its first migration; the other parts stay complete, so
    // the restart has just this one to bring up to date.
    for (auto& part : older) {
        if (part.name == "players") {
            // With a single migration there would be nothing left to upgrade and the test would
            // prove nothing.
            ASSERT_GT(part.migrations.size(), 1u);
            part.migrations.resize(1);
        }
    }
    {
        // The inner scope closes this connection before StartServer opens the same file.
        Database db(dbFile);
        SchemaMigrator::Apply(db, older);
        db.Transaction([](Database& tx) {
            tx.Prepare(
                  "INSERT INTO players (Userid, Nick, Inventory, LastConnect, registered)"
                  " VALUES (?, ?, ?, ?, ?)")
                .BindAll("OC-1", "Ann",
                         R"({"items":[{"type":"Putt","level":"Basic","level2":"","model":"",)"
                         R"("tag":""}],"equipped":[0],"cv19promo":0})",
                         "2024-01-15 10:40:00", "2024-01-15 10:40:00")
                .Run();
        });
        ASSERT_EQ(SchemaMigrator::Version(db, "players"), 1);
    }

    StartServer();
    // The version equals the number of migrations in the players part, so adding one there means
    // raising this 2.
    EXPECT_EQ(QueryInt("SELECT version FROM schema_versions WHERE part = 'players'"), 2);
    // The old row was inserted without an online value; the upgraded table has to give it 0.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players WHERE online = 0"), 1);
    const Reply after = Call("playerAutoRegisterOrLogin", {{"userid", "OC-1"}, {"nick", "Ann"}});
    ASSERT_TRUE(after.ok()) << after.body;
    EXPECT_EQ(after.record(), before.record());
    EXPECT_EQ(Call("onlineSetStatus", {{"userid", "OC-1"}, {"online", "1"}}).msg, "true");
    EXPECT_EQ(QueryInt("SELECT online FROM players"), 1);
}

// Damage found at start costs the stored records, never the services: the damaged file is kept
// under a numbered name (earlier ones are not overwritten), the log names it, and the server
// answers from a new database.
TEST_F(StorageTest, ADamagedDatabaseIsSetAsideAndTheServerStarts) {
    const auto dbFile = dataDir / golfserver::GolfServer::kDatabaseFile;
    // Records to lose, on enough pages that damage can sit in the middle.
    const auto fill = [&] {
        ASSERT_TRUE(Call("playerAutoRegisterOrLogin", {{"userid", "OC-1"}, {"nick", "Bo"}}).ok());
        server->Stop();
        server.reset();
        Database db(dbFile);
        // 400 rows of 400 digits are 160,000 bytes, about 39 pages of 4096 bytes. The table can be
        // created again in the second pass because the server has begun a new database by then.
        db.Execute(
            "CREATE TABLE filler (x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1"
            " FROM n WHERE i < 400) INSERT INTO filler SELECT printf('%0400d', i) FROM n");
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* kept;
    };
    // The order counts: the first case takes the plain .damaged name, so the second has to move on
    // to .damaged.2.
    const Case cases[] = {
        {"no database at all",
         [&] { std::ofstream(dbFile, std::ios::binary) << std::string(4096, 'x'); },
         "golf-server.sqlite.damaged"},
        {"pages damaged in the middle",
         [&] {
             // Opening for both reading and writing keeps the existing content; writing alone
             // would truncate the file.
             std::fstream file(dbFile, std::ios::binary | std::ios::in | std::ios::out);
             const auto size = std::filesystem::file_size(dbFile);
             ASSERT_GT(size, 8u * 4096u);
             // Rounds the middle down to a page boundary, so that two whole pages are overwritten
             // and the file's start stays intact. For 45 pages, or 184,320 bytes, half is 92,160
             // and the offset becomes 22 * 4096 = 90,112.
             file.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
             file << std::string(2 * 4096, '\x5a');
         },
         "golf-server.sqlite.damaged.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        c.damage();
        ASSERT_NO_THROW(StartServer());
        EXPECT_TRUE(std::filesystem::exists(dataDir / c.kept));
        bool named = false;
        for (const std::string& line : LogLines()) {
            // Both phrases must stand in the same line. In the second pass the .2 ending keeps a
            // line about the first file from counting.
            named = named || (line.find("is damaged") != std::string::npos &&
                              line.find(std::string("kept as ") + c.kept) != std::string::npos);
        }
        EXPECT_TRUE(named);
        EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players"), 0);
        EXPECT_TRUE(
            Call("playerAutoRegisterOrLogin", {{"userid", "OC-new"}, {"nick", "Ann"}}).ok());
    }
    EXPECT_TRUE(std::filesystem::exists(dataDir / "golf-server.sqlite.damaged"));
}

}  // namespace
}  // namespace servertest
