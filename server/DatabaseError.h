#pragma once

#include <stdexcept>
#include <string>

namespace golfserver {

// A failure of the server's storage: the request that met it is rolled back and refused.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace golfserver
