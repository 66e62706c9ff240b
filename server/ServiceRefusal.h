#pragma once

#include <stdexcept>
#include <string>

namespace golfserver {

// Thrown by a service (or the form helpers it calls) to refuse a request; the reason becomes
// the reply's "msg" and everything the request changed is rolled back.
class ServiceRefusal : public std::runtime_error {
public:
    explicit ServiceRefusal(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace golfserver
