/*
 * Fetches the signed-in user through the installed implementation and shares one cached record
 * among all callers. The first request goes to the platform, later ones queue until OnLoggedUser
 * stores the record, saves its prefixed id in the preferences and answers the queue. After that,
 * callers are answered inside their own call. An implementation has to be installed before the
 * first request, or Impl() throws.
 */
#include "platform/User.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "platform/PlatformAPI.h"

namespace Tarsel::Platform {

namespace {

struct UserState {
    std::unique_ptr<IUser> impl;
    // Everyone waiting for the first answer, in call order.
    std::vector<IUser::UserCallback> onGetUserId;
    // Null until the first answer; GetLoggedUser tests it before the request flag, so that flag no
    // longer matters once this is set.
    std::shared_ptr<UserInfo> userInfo;
    bool requestingUserId = false;
};

engine::WorldLocal<UserState> state;

// Lower-cases the platform's name and adds an underscore, so ids from different platforms stay
// apart: Dummy gives "dummy_", and a received id "42" is stored as "dummy_42".
std::string PlatformPrefix() {
    PlatformAPI* api = PlatformAPI::instance();
    std::string name = engine::EnumName(api != nullptr ? api->platformType : PlatformType::Dummy);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name + "_";
}

IUser& Impl() {
    if (!state->impl) {
        throw std::logic_error("User: the platform services have not been initialised");
    }
    return *state->impl;
}

}  // namespace

void User::SetImpl(std::unique_ptr<IUser> impl) {
    state->impl = std::move(impl);
}

IUser* User::impl() {
    return state->impl.get();
}

std::shared_ptr<UserInfo> User::userInfo() {
    return state->userInfo;
}

bool User::requestingUserId() {
    return state->requestingUserId;
}

void User::GetLoggedUser(IUser::UserCallback onFinish) {
    UserState& s = *state;
    if (s.userInfo) {
        engine::Log::Info("User: Get Id: " + s.userInfo->userId);
        if (onFinish) {
            Message<std::shared_ptr<UserInfo>> message;
            message.data = s.userInfo;
            onFinish(message);
        }
        return;
    }
    // Before the platform services are up this fails, and leaves nothing waiting behind it.
    IUser& impl = Impl();
    if (onFinish) {
        s.onGetUserId.push_back(std::move(onFinish));
    }
    if (s.requestingUserId) {
        engine::Log::Info("User: Waiting for Id...");
        return;
    }
    // Set before the call below, because an implementation may answer before it returns, as
    // UserDummy does.
    s.requestingUserId = true;
    engine::Log::Info("User: Requesting Id...");
    impl.GetLoggedUser(&User::OnLoggedUser);
}

void User::OnLoggedUser(const Message<std::shared_ptr<UserInfo>>& answer) {
    UserState& s = *state;
    // An answer without a record still ends the request: the player then logs in unregistered.
    s.userInfo = std::make_shared<UserInfo>(answer.data ? *answer.data : UserInfo{});
    const std::string received = s.userInfo->userId;
    s.userInfo->userId = PlatformPrefix() + received;
    engine::Log::Info("User: Got Id: " + received + ", name: " + s.userInfo->displayName);
    engine::World::Current().prefs().SetString(UserIdPrefsKey, s.userInfo->userId);
    // The queue is emptied before anyone is called, so each waiting callback runs once; one that
    // asks again is answered from the record set above.
    auto waiting = std::move(s.onGetUserId);
    s.onGetUserId.clear();
    Message<std::shared_ptr<UserInfo>> message;
    message.data = s.userInfo;
    for (auto& callback : waiting) {
        callback(message);
    }
}

void User::GetAccessToken(IUser::TokenCallback onFinish) {
    Impl().GetAccessToken(std::move(onFinish));
}

// Holders of the shared record see the id vanish too, and later GetLoggedUser calls return this
// record with its empty id.
void User::LogoutUser() {
    if (state->userInfo) {
        state->userInfo->userId.clear();
    }
}

}  // namespace Tarsel::Platform
