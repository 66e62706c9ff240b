#pragma once

#include <functional>
#include <string>
#include <vector>

namespace golfserver {

class Database;

// One step of a schema part: fixed SQL statements, then an optional seed that inserts rows
// through bound statements.
struct Migration {
    std::vector<std::string> statements;
    std::function<void(Database&)> seed;
};

// The tables of one group of services with their own version, so that groups added by different
// developers never compete for one version number. Version n means migrations[0..n-1] ran.
struct SchemaPart {
    std::string name;
    std::vector<Migration> migrations;
};

class SchemaMigrator {
public:
    // Brings every part up to its newest version, all pending migrations in one transaction:
    // a failing one leaves the database as it was.
    // Throws DatabaseError when the file holds a part newer than this server knows.
    static void Apply(Database& db, const std::vector<SchemaPart>& parts);
    static int Version(Database& db, const std::string& part);
};

}  // namespace golfserver
