/*
 * Keeps typed values in an in-memory map and mirrors each change into an SQLite table. Opening
 * loads the whole table into the map; after that reads touch only the map, while writes go to the
 * database first and then to the map, even when the database refused them. A null `db_` means
 * memory only, so each write path checks it before using a statement. When opening fails for
 * anything but an access problem, the file is moved aside and a new one is tried once. Batches
 * count their nesting depth and wrap the outermost level in one transaction.
 */
#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/DamagedFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Stored in the `kind` column so that a value comes back as the type it was written as.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// For log messages only: the quotes make an empty key visible, and quotes inside the text are not
// escaped.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Failures that say nothing about the file's content: the file is left alone.
bool IsAccessProblem(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff gives 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
            return true;
        default:
            return false;
    }
}

// Describes the step that failed: `code` decides in Prefs::Open whether the file is left alone or
// moved aside, `text` goes to the log.
struct OpenError {
    int code = SQLITE_OK;
    std::string text;
};

}  // namespace

// Owns the connection and the three statements reused for every write. Any of the pointers may be
// null after a failed Open, and the destructor copes with that.
struct Prefs::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones. Finalizing or closing null does nothing, so a half-opened database is
        // released the same way.
        sqlite3_finalize(put);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        // Closing the last connection checkpoints the write-ahead log into the main file.
        sqlite3_close(db);
    }

    // `db` is null when SQLite could not even allocate the connection, which leaves no handle to
    // ask for a message.
    std::string ErrorText() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool Exec(const char* sql, OpenError& error) {
        char* message = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            // Read before any other call on the connection, which could replace the stored error.
            error.code = sqlite3_extended_errcode(db);
            error.text = message ? message : sqlite3_errstr(rc);
        }
        // SQLite allocated the message, so SQLite's own allocator has to free it; null is
        // accepted.
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    // On failure `*statement` is left null, so callers may return without finalizing it.
    bool Prepare(const char* sql, sqlite3_stmt** statement, OpenError& error) {
        if (sqlite3_prepare_v2(db, sql, -1, statement, nullptr) == SQLITE_OK) {
            return true;
        }
        error.code = sqlite3_extended_errcode(db);
        error.text = ErrorText();
        return false;
    }

    // Reads the whole page structure once: a prefs file is small, and damage found now is better
    // than a write failing later in the session.
    bool Check(OpenError& error) {
        sqlite3_stmt* statement = nullptr;
        if (!Prepare("PRAGMA quick_check(1)", &statement, error)) {
            return false;
        }
        bool ok = false;
        int rc = sqlite3_step(statement);
        // quick_check reports its findings as rows, not as an error code: a healthy file yields
        // the single row "ok", a damaged one a description. The argument 1 stops it at the first
        // problem.
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            std::string result = text ? text : "";
            ok = result == "ok";
            if (!ok) {
                std::replace(result.begin(), result.end(), '\n', ' ');
                // The step itself succeeded, so the code is set by hand; SQLITE_CORRUPT is no
                // access problem and sends Prefs::Open down the move-aside path.
                error.code = SQLITE_CORRUPT;
                error.text = std::string(sqlite3_errstr(SQLITE_CORRUPT)) + " (" + result + ")";
            }
        } else {
            error.code = sqlite3_extended_errcode(db);
            error.text = ErrorText();
        }
        sqlite3_finalize(statement);
        return ok;
    }

    // Rows are added as they are read, so a failure midway leaves `values` partly filled;
    // Prefs::Open clears it.
    template <typename Map>
    bool Load(Map& values, OpenError& error) {
        sqlite3_stmt* statement = nullptr;
        if (!Prepare("SELECT key, kind, value FROM prefs", &statement, error)) {
            return false;
        }
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The byte count is passed explicitly, so a key containing a NUL character is not cut
            // short.
            std::string key(keyText ? keyText : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            int kind = sqlite3_column_int(statement, 1);
            // Taken before any text conversion of the column, since SQLite leaves the reported
            // type undefined after one.
            int type = sqlite3_column_type(statement, 2);
            if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
                sqlite3_int64 number = sqlite3_column_int64(statement, 2);
                // SQLite integers have 64 bits. One such as 2147483648, a step above the int32
                // maximum, is not truncated but falls through to the warning below.
                if (number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max()) {
                    values.insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
                    continue;
                }
            } else if (kind == static_cast<int>(Kind::Float) &&
                       (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                // An integer cell is accepted too, so a 3 stored under Kind::Float loads as 3.0f.
                values.insert_or_assign(std::move(key),
                                        static_cast<float>(sqlite3_column_double(statement, 2)));
                continue;
            } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL) {
                // SQLite stores a NaN as NULL.
                values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
                continue;
            } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
                values.insert_or_assign(
                    std::move(key),
                    std::string(text ? text : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(statement, 2))));
                continue;
            }
            // Reached when the kind and the stored type disagree or the number is out of range.
            // `key` is still intact, because each move from it is followed by `continue`. The row
            // stays in the table but not in the map.
            Log::Warning("Prefs: ignoring the unreadable value of " + Quoted(key));
        }
        // The loop ends on anything but a row; only SQLITE_DONE means that the whole table was
        // read.
        if (rc != SQLITE_DONE) {
            error.code = sqlite3_extended_errcode(db);
            error.text = ErrorText();
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    }

    template <typename Map>
    static std::unique_ptr<Database> Open(const std::filesystem::path& path, Map& values,
                                          OpenError& error) {
        auto database = std::make_unique<Database>();
        // NOMUTEX drops SQLite's lock around the connection, so two threads must not use a store
        // at the same time.
        int rc = sqlite3_open_v2(path.c_str(), &database->db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a handle carrying the detailed error; the
            // destructor closes it on return.
            error.code = database->db ? sqlite3_extended_errcode(database->db) : rc;
            error.text = database->ErrorText();
            return nullptr;
        }
        sqlite3_extended_result_codes(database->db, 1);
        // Another connection's write (a tool looking into the file) holds the lock briefly;
        // waiting beats losing the write.
        sqlite3_busy_timeout(database->db, 2000);
        // Write-ahead log with synchronous=FULL: each write commits with a single fsync of the
        // log, and a committed write survives an application crash and a power cut alike (the
        // headset can run out of battery at any time). NORMAL would be crash-safe too but may
        // drop the last writes on power loss; a rollback journal costs more fsyncs per commit.
        // The handful of writes a game makes cannot feel the difference.
        bool ok = database->Exec("PRAGMA journal_mode=WAL", error) &&
                  database->Exec("PRAGMA synchronous=FULL", error) && database->Check(error) &&
                  database->Exec(
                      "CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                      error) &&
                  database->Load(values, error) &&
                  database->Prepare(
                      "INSERT OR REPLACE INTO prefs (key, kind, value) "
                      "VALUES (?1, ?2, ?3)",
                      &database->put, error) &&
                  database->Prepare("DELETE FROM prefs WHERE key = ?1", &database->remove, error) &&
                  database->Prepare("DELETE FROM prefs", &database->removeAll, error);
        // The chain above stops at its first failure, so `error` describes that step. Its order
        // matters: the check comes before anything relies on the content, and the table must exist
        // before statements naming it can be prepared. Returning here closes the file, which must
        // happen before it is moved aside.
        if (!ok) {
            return nullptr;
        }
        return database;
    }

    // Each statement runs in autocommit mode, so every write is its own transaction.
    bool Run(sqlite3_stmt* statement) {
        // The result is kept before the reset. Without the reset the statement could not be bound
        // again, and clearing the bindings frees the copied texts.
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    }

    static void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call; the
        // explicit size means it need not end in NUL.
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
};

Prefs::Prefs() = default;

Prefs::Prefs(std::filesystem::path folder) {
    Open(folder);
}

// With `db_` null, nothing in the store reaches SQLite.
Prefs Prefs::InMemory() {
    return Prefs();
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// Database type.
Prefs::Prefs(Prefs&& other) noexcept = default;
Prefs& Prefs::operator=(Prefs&& other) noexcept = default;
Prefs::~Prefs() = default;

void Prefs::Open(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("Prefs: cannot create the folder " + folder.string() + ": " + ec.message() +
                   "; preferences are kept in memory only");
        return;
    }
    std::filesystem::path path = folder / kFileName;

    OpenError error;
    db_ = Database::Open(path, values_, error);
    if (db_) {
        path_ = path;
        return;
    }
    // Drops the rows that Load may have added before the failure.
    values_.clear();
    if (IsAccessProblem(error.code)) {
        Log::Error("Prefs: cannot open " + path.string() + ": " + error.text +
                   "; preferences are kept in memory only");
        return;
    }

    // Keep the damaged file, and every one damaged before it, for whoever wants to look.
    const std::filesystem::path damaged = KeepDamagedFile(path, ec);
    if (ec) {
        Log::Error("Prefs: " + path.string() + " is damaged: " + error.text + "; cannot move it " +
                   "aside: " + ec.message() + "; preferences are kept in memory only");
        return;
    }
    Log::Error("Prefs: " + path.string() + " is damaged: " + error.text + "; it is kept as " +
               damaged.filename().string() + " and the preferences start empty");

    // The old file is out of the way, so this attempt creates a fresh one. A second failure is
    // final, which rules out an endless cycle of moving files aside.
    OpenError retryError;
    db_ = Database::Open(path, values_, retryError);
    if (db_) {
        path_ = path;
        return;
    }
    values_.clear();
    Log::Error("Prefs: cannot create " + path.string() + ": " + retryError.text +
               "; preferences are kept in memory only");
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // get_if returns null when the variant holds another type, so a mismatch ends like a missing
    // key.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* value = std::get_if<std::string>(&it->second)) {
            // Returns a copy, so the caller's string is unaffected by later writes.
            return *value;
        }
    }
    return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Shared by the three setters; the alternative held by `value` picks both the binding and the
// `kind` that Load will check.
void Prefs::Set(std::string_view key, Value value) {
    if (db_) {
        sqlite3_stmt* put = db_->put;
        Database::BindText(put, 1, key);
        Kind kind = Kind::String;
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            kind = Kind::Int;
            sqlite3_bind_int(put, 3, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            kind = Kind::Float;
            // A double represents every finite float exactly, so narrowing it again in Load
            // restores the same value.
            sqlite3_bind_double(put, 3, static_cast<double>(*real));
        } else {
            Database::BindText(put, 3, std::get<std::string>(value));
        }
        sqlite3_bind_int(put, 2, static_cast<int>(kind));
        if (!db_->Run(put)) {
            // The session keeps the new value; only its persistence failed.
            Log::Error("Prefs: cannot save " + Quoted(key) + " to " + path_.string() + ": " +
                       db_->ErrorText());
        }
    }
    // Comes after the binding, since the value is moved from here. Looking up first avoids
    // building a std::string key when an entry is only overwritten.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    if (db_) {
        Database::BindText(db_->remove, 1, key);
        if (!db_->Run(db_->remove)) {
            Log::Error("Prefs: cannot delete " + Quoted(key) + " from " + path_.string() + ": " +
                       db_->ErrorText());
        }
    }
    // The key disappears from the session even if the database delete failed; the iterator is
    // still valid because nothing has touched the map since the lookup.
    values_.erase(it);
}

void Prefs::DeleteAll() {
    // Clears the whole table, including rows that Load skipped as unreadable.
    if (db_ && !db_->Run(db_->removeAll)) {
        Log::Error("Prefs: cannot delete the preferences in " + path_.string() + ": " +
                   db_->ErrorText());
    }
    values_.clear();
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) {
    prefs_.BeginBatch();
}

Prefs::Batch::~Batch() {
    prefs_.EndBatch();
}

void Prefs::BeginBatch() {
    // The depth is raised even without a database, so each EndBatch has its match. The outermost
    // call sees 0 and goes on; a nested one sees 1 or more and returns.
    if (batchDepth_++ > 0 || !db_) {
        return;
    }
    OpenError error;
    // IMMEDIATE takes the write lock now, so that no write inside the batch can fail to get it.
    batchOpen_ = db_->Exec("BEGIN IMMEDIATE", error);
    if (!batchOpen_) {
        Log::Error("Prefs: cannot start a batch of writes in " + path_.string() + ": " +
                   error.text + "; each write is saved on its own");
    }
}

void Prefs::EndBatch() {
    // With two nested batches the inner end lowers the depth from 2 to 1 and returns; the outer
    // one reaches 0 and commits. `batchOpen_` is false if BEGIN failed, and then there is no
    // transaction to end.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchOpen_) {
        return;
    }
    batchOpen_ = false;
    // The connection can have been moved to another store since the batch began.
    if (!db_) {
        return;
    }
    OpenError error;
    if (!db_->Exec("COMMIT", error)) {
        // The session keeps the new values; only their persistence failed.
        Log::Error("Prefs: cannot save a batch of writes to " + path_.string() + ": " + error.text);
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. The
        // reused `error` has already been logged.
        db_->Exec("ROLLBACK", error);
    }
}

}  // namespace engine
