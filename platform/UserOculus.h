#pragma once

#include <memory>

#include "platform/IUser.h"

namespace Tarsel::Platform {

// The headset's signed-in user: the platform's user, identified by its organisation-scoped id.
// When the platform cannot tell, the device's own identifier stands in.
class UserOculus : public IUser {
public:
    void GetLoggedUser(UserCallback onFinish) override;
    void GetAccessToken(TokenCallback onFinish) override;

private:
    static void ReturnDeviceId(const UserCallback& onFinish);
};

}  // namespace Tarsel::Platform
