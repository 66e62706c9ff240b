#pragma once

#include <stdexcept>
#include <string>

namespace golfserver {

// A failure of the server's storage: the request that met it is rolled back and refused.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& what, int code = 0)
        : std::runtime_error(what), code_(code) {}

    // SQLite's result code, 0 when the failure is not SQLite's.
    int code() const { return code_; }
    // The file is not a database or its pages are damaged (not a question of access).
    bool IsDamage() const;
    // A change was tried inside a read transaction (see Database::ReadTransaction).
    bool IsReadOnlyRefusal() const;

private:
    int code_ = 0;
};

}  // namespace golfserver
