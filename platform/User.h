#pragma once

#include <memory>
#include <vector>

#include "platform/IUser.h"

namespace Tarsel::Platform {

// The facade of the platform's user service over the implementation installed at start-up. The
// platform is asked once per run; every later call is answered from the cached record.
class User {
public:
    static constexpr const char* UserIdPrefsKey = "Userid";

    static void SetImpl(std::unique_ptr<IUser> impl);
    static IUser* impl();

    static void GetLoggedUser(IUser::UserCallback onFinish);
    static void GetAccessToken(IUser::TokenCallback onFinish);
    // Empties the cached user's id (kiosk visits); the rest of the record stays.
    static void LogoutUser();

    // The cached record (none before the platform's answer) and whether the request is out.
    static std::shared_ptr<UserInfo> userInfo();
    static bool requestingUserId();

private:
    static void OnLoggedUser(const Message<std::shared_ptr<UserInfo>>& answer);
};

}  // namespace Tarsel::Platform
