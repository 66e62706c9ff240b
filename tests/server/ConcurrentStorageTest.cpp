#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/Database.h"
#include "server/DatabaseError.h"
#include "server/SchemaMigrator.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using golfserver::Database;
using golfserver::DatabaseError;
using golfserver::Migration;
using golfserver::SchemaMigrator;
using golfserver::SchemaPart;

class ConcurrentStorageTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        file = dataDir / "concurrent.sqlite";
    }

    static std::int64_t Count(Database& db, const char* sql) {
        auto select = db.Prepare(sql);
        return select.Step() ? select.Int(0) : -1;
    }

    std::filesystem::path file;
};

// A reader on another thread neither waits for an open write nor sees it before its commit.
TEST_F(ConcurrentStorageTest, AReaderRunsBesideAnOpenWriteAndSeesOnlyWhatWasCommitted) {
    Database db(file);
    db.Transaction([](Database& tx) { tx.Execute("CREATE TABLE t (x INTEGER)"); });

    std::mutex mutex;
    std::condition_variable changed;
    bool written = false;
    bool read = false;
    std::thread writer([&] {
        db.Transaction([&](Database& tx) {
            tx.Prepare("INSERT INTO t (x) VALUES (?)").Bind(1, 1).Run();
            std::unique_lock lock(mutex);
            written = true;
            changed.notify_all();
            changed.wait(lock, [&] { return read; });
        });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return written; });
    }
    std::int64_t seen = -1;
    db.ReadTransaction([&](Database& tx) { seen = Count(tx, "SELECT COUNT(*) FROM t"); });
    {
        std::lock_guard lock(mutex);
        read = true;
    }
    changed.notify_all();
    writer.join();
    EXPECT_EQ(seen, 0);
    db.ReadTransaction([&](Database& tx) { seen = Count(tx, "SELECT COUNT(*) FROM t"); });
    EXPECT_EQ(seen, 1);
}

TEST_F(ConcurrentStorageTest, AChangeInsideAReadTransactionIsRefusedAndLeavesNothing) {
    Database db(file);
    db.Transaction([](Database& tx) { tx.Execute("CREATE TABLE t (x INTEGER)"); });
    struct Case {
        const char* what;
        std::function<void(Database&)> change;
    };
    const Case cases[] = {
        {"prepared insert",
         [](Database& tx) { tx.Prepare("INSERT INTO t (x) VALUES (?)").Bind(1, 5).Run(); }},
        {"schema text", [](Database& tx) { tx.Execute("CREATE TABLE u (y INTEGER)"); }},
        // The writer's statement below, kept prepared by the connection from the case before.
        {"insert cached by a write",
         [](Database& tx) { tx.Prepare("INSERT INTO t (x) VALUES (1)").Run(); }},
        {"a change after a read in one text",
         [](Database& tx) { tx.Execute("SELECT 1; CREATE TABLE u (y INTEGER)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            db.ReadTransaction(c.change);
            ADD_FAILURE() << "the change went through";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.IsReadOnlyRefusal()) << e.what();
        }
        // The connection is a writer's again afterwards.
        db.Transaction([](Database& tx) { tx.Prepare("INSERT INTO t (x) VALUES (1)").Run(); });
    }
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM t"), static_cast<std::int64_t>(std::size(cases)));
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'u'"), 0);
    // Reads still work on the connection, and see what the writes left.
    db.ReadTransaction([&](Database& tx) {
        EXPECT_EQ(Count(tx, "SELECT COUNT(*) FROM t"), static_cast<std::int64_t>(std::size(cases)));
    });
}

// One statement text alive twice at once (a query inside a loop over the same query) gets two
// statements; a cached one comes back reset, with no value of its last use bound.
// Each thread keeps a note of its last connection: databases used in turn on one thread, or one
// opened where a closed one lived, must still reach their own files.
TEST_F(ConcurrentStorageTest, DatabasesUsedInTurnOnOneThreadKeepTheirOwnFiles) {
    const std::filesystem::path other = dataDir / "other.sqlite";
    {
        Database first(file);
        Database second(other);
        first.Execute("CREATE TABLE only_first (x INTEGER)");
        second.Execute("CREATE TABLE only_second (x INTEGER)");
        for (int i = 0; i < 3; ++i) {
            first.Transaction(
                [](Database& tx) { tx.Prepare("INSERT INTO only_first (x) VALUES (1)").Run(); });
            second.Transaction(
                [](Database& tx) { tx.Prepare("INSERT INTO only_second (x) VALUES (2)").Run(); });
        }
        EXPECT_EQ(Count(first, "SELECT count(*) FROM only_first"), 3);
        EXPECT_EQ(Count(second, "SELECT count(*) FROM only_second"), 3);
        // Each thread's first call on a database finds that database's connection too.
        std::thread reader([&] {
            first.ReadTransaction(
                [](Database& tx) { EXPECT_EQ(Count(tx, "SELECT count(*) FROM only_first"), 3); });
            second.ReadTransaction(
                [](Database& tx) { EXPECT_EQ(Count(tx, "SELECT count(*) FROM only_second"), 3); });
            first.ReadTransaction([](Database& tx) {
                EXPECT_THROW(tx.Prepare("SELECT x FROM only_second"), DatabaseError);
            });
        });
        reader.join();
    }
    // Closed and opened again, often at the same address: the new one reads its own file.
    for (int i = 0; i < 3; ++i) {
        auto reopened = std::make_unique<Database>(i % 2 == 0 ? other : file);
        const char* table = i % 2 == 0 ? "only_second" : "only_first";
        EXPECT_EQ(Count(*reopened, (std::string("SELECT count(*) FROM ") + table).c_str()), 3);
    }
}

TEST_F(ConcurrentStorageTest, CachedStatementsAreNeverSharedWhileAlive) {
    Database db(file);
    db.Transaction([](Database& tx) {
        tx.Execute("CREATE TABLE t (x INTEGER)");
        for (int i = 1; i <= 3; ++i) {
            tx.Prepare("INSERT INTO t (x) VALUES (?)").Bind(1, i).Run();
        }
    });
    constexpr const char* kSelect = "SELECT x FROM t WHERE x >= ? ORDER BY x";
    int pairs = 0;
    auto outer = db.Prepare(kSelect);
    outer.Bind(1, 1);
    while (outer.Step()) {
        auto inner = db.Prepare(kSelect);
        inner.Bind(1, outer.Int(0));
        while (inner.Step()) {
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 3 + 2 + 1);
    auto again = db.Prepare(kSelect);
    EXPECT_FALSE(again.Step()) << "an unbound parameter is NULL and matches nothing";
}

// A fresh database takes every part's migrations in one transaction: a failure in a later part
// leaves the earlier parts unapplied too, and a second start applies them all.
TEST_F(ConcurrentStorageTest, TheMigrationsOfAFreshDatabaseAreOneTransaction) {
    Database db(file);
    const SchemaPart a = {"a", {Migration{{"CREATE TABLE a1 (x)"}, {}}}};
    const SchemaPart broken = {"b", {Migration{{"ALTER TABLE nowhere ADD COLUMN x"}, {}}}};
    EXPECT_THROW(SchemaMigrator::Apply(db, {a, broken}), DatabaseError);
    EXPECT_EQ(SchemaMigrator::Version(db, "a"), 0);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'a1'"), 0);
    const SchemaPart b = {"b", {Migration{{"CREATE TABLE b1 (x)"}, {}}}};
    SchemaMigrator::Apply(db, {a, b});
    EXPECT_EQ(SchemaMigrator::Version(db, "a"), 1);
    EXPECT_EQ(SchemaMigrator::Version(db, "b"), 1);
}

}  // namespace
}  // namespace servertest
