#pragma once

#include <string>

namespace Tarsel::Platform {

// The platform's signed-in user.
struct UserInfo {
    std::string userId;
    std::string displayName;
};

}  // namespace Tarsel::Platform
