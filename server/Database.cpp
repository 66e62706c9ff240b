#include "server/Database.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "server/DatabaseError.h"

namespace golfserver {

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw DatabaseError(message, sqlite3_extended_errcode(db));
    }
}

}  // namespace

struct Database::Connection {
    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };

    sqlite3* db = nullptr;
    std::unordered_map<std::string, Cached, TextHash, std::equal_to<>> statements;
    // Inside ReadTransaction: statements that would change the database are refused. (SQLite's
    // query_only pragma would do it too, but setting any such pragma expires every prepared
    // statement of the connection, so each read would parse its SQL again.)
    bool reading = false;

    explicit Connection(const std::filesystem::path& file) {
        // One connection per thread: SQLite's own per-connection mutex would only cost.
        if (sqlite3_open_v2(file.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            db = nullptr;
            throw DatabaseError("cannot open database " + file.string() + ": " + message,
                                SQLITE_CANTOPEN);
        }
        try {
            sqlite3_busy_timeout(db, 5000);
            Exec(db, "PRAGMA foreign_keys = ON");
            // Readers see their snapshot while the writer appends to the log; a full sync at
            // every commit keeps each acknowledged write through a kill or a power cut.
            Exec(db, "PRAGMA journal_mode = WAL");
            Exec(db, "PRAGMA synchronous = FULL");
        } catch (...) {
            sqlite3_close(db);
            db = nullptr;
            throw;
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (auto& [sql, cached] : statements) {
            sqlite3_finalize(cached.stmt);
        }
        sqlite3_close(db);
    }
};

namespace {
std::atomic<std::uint64_t> gNextDatabaseId{1};
}  // namespace

Database::Database(const std::filesystem::path& file) : file_(file), id_(gNextDatabaseId++) {
    // The opening thread's connection: a file that cannot be opened fails here.
    Current();
}

Database::~Database() = default;

Database::Connection& Database::Current() {
    // Every statement asks for its thread's connection: the last one found is kept per thread,
    // so that readers do not meet on the map's lock. Ids are never reused, so a connection of a
    // database since closed is never taken for this one's.
    thread_local struct {
        std::uint64_t database = 0;
        Connection* connection = nullptr;
    } last;
    if (last.database == id_) {
        return *last.connection;
    }
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard lock(connectionsMutex_);
    auto found = connections_.find(self);
    if (found == connections_.end()) {
        found = connections_.emplace(self, std::make_unique<Connection>(file_)).first;
    }
    last.database = id_;
    last.connection = found->second.get();
    return *found->second;
}

Statement Database::Prepare(std::string_view sql) {
    Connection& connection = Current();
    auto found = connection.statements.find(sql);
    if (found == connection.statements.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(connection.db, sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            throw DatabaseError(
                std::string("cannot prepare statement: ") + sqlite3_errmsg(connection.db),
                sqlite3_extended_errcode(connection.db));
        }
        found = connection.statements.emplace(std::string(sql), Connection::Cached{stmt}).first;
    }
    if (connection.reading && sqlite3_stmt_readonly(found->second.stmt) == 0) {
        RefuseChange();
    }
    if (found->second.busy) {
        // The same text twice at once (a nested loop over one query): a statement of its own.
        return Statement(connection.db, sql);
    }
    found->second.busy = true;
    return Statement(connection.db, found->second.stmt, &found->second.busy);
}

void Database::Execute(std::string_view sql) {
    Connection& connection = Current();
    const std::string text(sql);
    if (connection.reading) {
        // Every statement of the text is looked at before any of it runs.
        const char* rest = text.c_str();
        while (*rest != '\0') {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(connection.db, rest, -1, &stmt, &rest) != SQLITE_OK) {
                throw DatabaseError(
                    std::string("cannot prepare statement: ") + sqlite3_errmsg(connection.db),
                    sqlite3_extended_errcode(connection.db));
            }
            const bool readOnly = stmt == nullptr || sqlite3_stmt_readonly(stmt) != 0;
            sqlite3_finalize(stmt);
            if (!readOnly) {
                RefuseChange();
            }
        }
    }
    Exec(connection.db, text.c_str());
}

void Database::RefuseChange() {
    throw DatabaseError("attempt to write a readonly database (a read transaction)",
                        SQLITE_READONLY);
}

std::optional<std::string> Database::QuickCheck() {
    auto check = Statement(Current().db, "PRAGMA quick_check(1)");
    if (!check.Step()) {
        return std::string("no integrity check result");
    }
    const std::string result = check.Text(0);
    if (result == "ok") {
        return std::nullopt;
    }
    std::string line = result;
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line;
}

bool DatabaseError::IsDamage() const {
    return (code_ & 0xff) == SQLITE_CORRUPT || (code_ & 0xff) == SQLITE_NOTADB;
}

bool DatabaseError::IsReadOnlyRefusal() const {
    return (code_ & 0xff) == SQLITE_READONLY;
}

void Database::Run(Connection& connection, const char* begin,
                   const std::function<void(Database&)>& work) {
    Exec(connection.db, begin);
    try {
        work(*this);
        Exec(connection.db, "COMMIT");
    } catch (...) {
        if (sqlite3_get_autocommit(connection.db) == 0) {
            try {
                Exec(connection.db, "ROLLBACK");
            } catch (const DatabaseError&) {
                // The original failure matters more than a failed rollback.
            }
        }
        throw;
    }
}

void Database::Transaction(const std::function<void(Database&)>& work) {
    Connection& connection = Current();
    std::lock_guard lock(writer_);
    Run(connection, "BEGIN IMMEDIATE", work);
}

void Database::ReadTransaction(const std::function<void(Database&)>& work) {
    Connection& connection = Current();
    connection.reading = true;
    struct Done {
        Connection& connection;
        ~Done() { connection.reading = false; }
    } done{connection};
    Run(connection, "BEGIN DEFERRED", work);
}

}  // namespace golfserver
