/*
 * Moves a database forward through numbered schema steps, keeping one row per part in
 * schema_versions. Apply reads a part's stored version, runs the migrations from that index on and
 * records each one as it finishes. Version reports the same number without migrating, though it
 * creates the version table if needed.
 */
#include "server/SchemaMigrator.h"

#include "server/Database.h"
#include "server/DatabaseError.h"

namespace golfserver {

constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_versions ("
    " part TEXT PRIMARY KEY,"
    " version INTEGER NOT NULL)";

static void EnsureVersionTable(Database& db) {
    db.Transaction([](Database& tx) { tx.Execute(kVersionTable); });
}

static int StoredVersion(Database& db, const std::string& part) {
    auto select = db.Prepare("SELECT version FROM schema_versions WHERE part = ?");
    select.Bind(1, part);
    // A part without a row counts as version 0, so its first migration is the next to run.
    return select.Step() ? static_cast<int>(select.Int(0)) : 0;
}

int SchemaMigrator::Version(Database& db, const std::string& part) {
    EnsureVersionTable(db);
    int version = 0;
    db.Transaction([&](Database& tx) { version = StoredVersion(tx, part); });
    return version;
}

// Every pending migration of every part in one transaction: a fresh database syncs once, and a
// failure anywhere leaves the database as it was.
void SchemaMigrator::Apply(Database& db, const std::vector<SchemaPart>& parts) {
    db.Transaction([&](Database& tx) {
        tx.Execute(kVersionTable);
        for (const auto& part : parts) {
            const int known = static_cast<int>(part.migrations.size());
            const int stored = StoredVersion(tx, part.name);
            // Checked before this part's steps run. The throw leaves the transaction, so work done
            // for earlier parts in the list is dropped too.
            if (stored > known) {
                throw DatabaseError("the database holds version " + std::to_string(stored) +
                                    " of the schema part \"" + part.name +
                                    "\"; this server knows " + std::to_string(known));
            }
            // The stored version doubles as the index of the next migration: with 2 stored and 4
            // known, entries 2 and 3 run and record versions 3 and 4. Reordering or removing
            // entries would therefore break existing databases.
            for (int next = stored; next < known; ++next) {
                const auto& migration = part.migrations[static_cast<std::size_t>(next)];
                for (const auto& statement : migration.statements) {
                    tx.Execute(statement);
                }
                // The seed runs after its statements, so it can fill tables they have just
                // created.
                if (migration.seed) {
                    migration.seed(tx);
                }
                tx.Prepare(
                      "INSERT INTO schema_versions (part, version) VALUES (?, ?)"
                      " ON CONFLICT (part) DO UPDATE SET version = excluded.version")
                    .BindAll(part.name, next + 1)
                    .Run();
            }
        }
    });
}

}  // namespace golfserver
