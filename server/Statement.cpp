/*
 * Wraps one SQLite statement: bind values, step through rows, read columns of the current row. A
 * Statement either owns its handle and finalizes it, or borrows it from a connection's cache, in
 * which case busy_ is set and the handle is reset and handed back. Failures of preparing, binding
 * and stepping are thrown as DatabaseError; the column readers report none.
 */
#include "server/Statement.h"

#include <sqlite3.h>

#include "server/DatabaseError.h"

namespace golfserver {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db), stmt_(nullptr) {
    // A failed prepare leaves stmt_ null, so there is nothing to release although the destructor
    // does not run after this throw.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        throw DatabaseError(std::string("cannot prepare statement: ") + sqlite3_errmsg(db_),
                            sqlite3_extended_errcode(db_));
    }
}

// The source loses both pointers. Its destructor then finalizes a null statement, which SQLite
// accepts as a no-op, and cannot clear the busy flag under the new owner.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), busy_(other.busy_) {
    other.stmt_ = nullptr;
    other.busy_ = nullptr;
}

Statement::~Statement() {
    if (busy_ != nullptr) {
        sqlite3_reset(stmt_);
        // A reset keeps the bound values, so they are cleared separately; otherwise the next user
        // of the cached statement could inherit them. The flag is cleared last, when the statement
        // is ready for reuse.
        sqlite3_clear_bindings(stmt_);
        *busy_ = false;
    } else {
        sqlite3_finalize(stmt_);
    }
}

static void CheckBind(sqlite3* db, int rc) {
    if (rc != SQLITE_OK) {
        throw DatabaseError(std::string("cannot bind value: ") + sqlite3_errmsg(db));
    }
}

Statement& Statement::Bind(int index, std::int64_t value) {
    CheckBind(db_, sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    CheckBind(db_, sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLite binds NULL for a null pointer; an empty view (which may have one) is the text ''.
    const char* text = value.data() != nullptr ? value.data() : "";
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the text may go away before the
    // statement is stepped.
    CheckBind(db_,
              sqlite3_bind_text64(stmt_, index, text, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::BindNull(int index) {
    CheckBind(db_, sqlite3_bind_null(stmt_, index));
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw DatabaseError(std::string("statement failed: ") + sqlite3_errmsg(db_),
                        sqlite3_extended_errcode(db_));
}

// Goes on until SQLite reports the end; any rows on the way are dropped.
void Statement::Run() {
    while (Step()) {
    }
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// A NULL column reads as 0 here; use OptionalInt where the two must be told apart.
std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::Text(int column) const {
    // The text is fetched before its length, because fetching may convert the value and so change
    // the byte count. The length is used so that embedded zero bytes survive; NULL becomes an
    // empty string.
    const auto* text = sqlite3_column_text(stmt_, column);
    const int bytes = sqlite3_column_bytes(stmt_, column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

std::optional<std::int64_t> Statement::OptionalInt(int column) const {
    if (IsNull(column)) {
        return std::nullopt;
    }
    return Int(column);
}

}  // namespace golfserver
