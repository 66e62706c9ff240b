#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Message.h"
#include "platform/UserInfo.h"

namespace Tarsel::Platform {

// The platform's user service. The user record travels as a shared record so that callers see
// later changes to the cached one.
class IUser {
public:
    using UserCallback = std::function<void(const Message<std::shared_ptr<UserInfo>>&)>;
    using TokenCallback = std::function<void(const Message<std::string>&)>;

    virtual ~IUser() = default;
    virtual void GetLoggedUser(UserCallback onFinish) = 0;
    virtual void GetAccessToken(TokenCallback onFinish) = 0;
};

}  // namespace Tarsel::Platform
