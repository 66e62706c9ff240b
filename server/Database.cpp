#include "server/Database.h"

#include <sqlite3.h>

#include <string>

#include "server/DatabaseError.h"

namespace golfserver {

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open database " + file.string() + ": " + message,
                            SQLITE_CANTOPEN);
    }
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA foreign_keys = ON");
}

Database::~Database() {
    sqlite3_close(db_);
}

Statement Database::Prepare(std::string_view sql) {
    return Statement(db_, sql);
}

void Database::Execute(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DatabaseError(message, sqlite3_extended_errcode(db_));
    }
}

std::optional<std::string> Database::QuickCheck() {
    auto check = Prepare("PRAGMA quick_check(1)");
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

void Database::Transaction(const std::function<void(Database&)>& work) {
    std::lock_guard lock(mutex_);
    Execute("BEGIN IMMEDIATE");
    try {
        work(*this);
        Execute("COMMIT");
    } catch (...) {
        try {
            Execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // SQLite may already have rolled back on its own; the original failure matters.
        }
        throw;
    }
}

}  // namespace golfserver
