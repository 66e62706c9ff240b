#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/Statement.h"

struct sqlite3;

namespace golfserver {

// The server's one SQLite database file. Requests arrive on several threads; each one runs its
// work inside Transaction, which serialises them and rolls back everything a failed request did.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    Statement Prepare(std::string_view sql);
    // Runs fixed SQL text (schema statements); never text that holds a value.
    void Execute(std::string_view sql);
    // Reads the whole page structure once: nothing when the file is sound, else what is wrong.
    // Throws DatabaseError when the file cannot be read as a database at all.
    std::optional<std::string> QuickCheck();

    // Runs work under the database lock in one transaction: committed when work returns,
    // rolled back when it throws (the exception passes on). Transactions do not nest.
    void Transaction(const std::function<void(Database&)>& work);

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace golfserver
