#pragma once

#include "platform/IUser.h"

namespace Tarsel::Platform {

// The development user: answered at once from the local settings (SettingsDummy).
class UserDummy : public IUser {
public:
    void GetLoggedUser(UserCallback onFinish) override;
    void GetAccessToken(TokenCallback onFinish) override;
};

}  // namespace Tarsel::Platform
