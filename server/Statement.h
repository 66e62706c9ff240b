#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace golfserver {

// One prepared SQL statement. Values only ever reach SQLite through Bind, so no request text can
// become part of a statement's SQL.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as SQLite counts them.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) {
        return Bind(index, std::string_view(value));
    }
    Statement& BindNull(int index);

    // Binds the values to parameters 1, 2, ... in order.
    template <typename... Values>
    Statement& BindAll(const Values&... values) {
        int index = 1;
        (Bind(index++, values), ...);
        return *this;
    }

    // Steps once: true while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    // Columns are numbered from 0.
    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::optional<std::int64_t> OptionalInt(int column) const;

private:
    friend class Database;
    // A statement of a connection's cache: reset and handed back (busy cleared) when done.
    Statement(sqlite3* db, sqlite3_stmt* cached, bool* busy)
        : db_(db), stmt_(cached), busy_(busy) {}

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool* busy_ = nullptr;
};

}  // namespace golfserver
