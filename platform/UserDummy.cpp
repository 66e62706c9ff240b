/*
 * Answers both requests before returning, so the caller's state has to be ready beforehand.
 * Without a settings object a user record is still delivered, with both fields empty; without a
 * callback nothing is done.
 */
#include "platform/UserDummy.h"

#include "platform/SettingsDummy.h"

namespace Tarsel::Platform {

void UserDummy::GetLoggedUser(UserCallback onFinish) {
    if (!onFinish) {
        return;
    }
    auto user = std::make_shared<UserInfo>();
    if (SettingsDummy* settings = SettingsDummy::instance()) {
        user->userId = settings->UserId;
        user->displayName = settings->DisplayName;
    }
    Message<std::shared_ptr<UserInfo>> message;
    message.data = std::move(user);
    onFinish(message);
}

void UserDummy::GetAccessToken(TokenCallback onFinish) {
    if (!onFinish) {
        return;
    }
    Message<std::string> message;
    message.data = "1";
    onFinish(message);
}

}  // namespace Tarsel::Platform
