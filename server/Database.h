#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "server/Statement.h"

struct sqlite3;

namespace golfserver {

// The server's one SQLite database file, in write-ahead-log mode. Requests arrive on several
// threads; each thread works on a connection of its own (with its own cache of prepared
// statements), so that readers run side by side while writers take turns. Every request's work
// runs inside a transaction that rolls back everything a failed request did.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // A statement of the calling thread's connection, prepared once per connection and handed
    // out again (reset) while no other Statement of the same text is alive on that thread.
    Statement Prepare(std::string_view sql);
    // Runs fixed SQL text (schema statements); never text that holds a value.
    void Execute(std::string_view sql);
    // Reads the whole page structure once: nothing when the file is sound, else what is wrong.
    // Throws DatabaseError when the file cannot be read as a database at all.
    std::optional<std::string> QuickCheck();

    // Runs work as the one writer in one transaction: committed (and synced) when work returns,
    // rolled back when it throws (the exception passes on). Transactions do not nest.
    void Transaction(const std::function<void(Database&)>& work);
    // Runs work in a read transaction beside other readers and the writer, on one snapshot of
    // the data. Any statement that would change the database fails with a DatabaseError whose
    // IsReadOnlyRefusal() is true; the transaction is rolled back and nothing is changed.
    void ReadTransaction(const std::function<void(Database&)>& work);

private:
    struct Connection;
    Connection& Current();
    void Run(Connection& connection, const char* begin, const std::function<void(Database&)>& work);
    [[noreturn]] static void RefuseChange();

    std::filesystem::path file_;
    // Unique in the process, for each thread's note of its last connection.
    const std::uint64_t id_;
    // One writer at a time, in this process; SQLite's own lock guards against other processes.
    std::mutex writer_;
    std::mutex connectionsMutex_;
    std::unordered_map<std::thread::id, std::unique_ptr<Connection>> connections_;
};

}  // namespace golfserver
