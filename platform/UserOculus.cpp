/*
 * Resolves the headset's user in two chained SDK requests: first the logged-in user, for the name
 * and internal id, then the organisation-scoped id for that user. A failure at either step, or a
 * missing SDK, ends in ReturnDeviceId, so a caller of GetLoggedUser gets a normal record instead
 * of an error. The access-token call works differently and does report failure to its caller.
 */
#include "platform/UserOculus.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/xr/PlatformSdk.h"

namespace Tarsel::Platform {

namespace {
using UserMessage = Message<std::shared_ptr<UserInfo>>;
}

// Uses the device identifier as both id and display name. With no SDK both are empty, and the
// message is still delivered without an error mark.
void UserOculus::ReturnDeviceId(const UserCallback& onFinish) {
    engine::xr::PlatformSdk* sdk = engine::xr::Sdk();
    const std::string device = sdk != nullptr ? sdk->DeviceUniqueIdentifier() : std::string();
    UserMessage message;
    message.data = std::make_shared<UserInfo>(UserInfo{device, device});
    if (onFinish) {
        onFinish(message);
    }
}

void UserOculus::GetLoggedUser(UserCallback onFinish) {
    engine::xr::PlatformSdk* sdk = engine::xr::Sdk();
    if (sdk == nullptr) {
        engine::Log::Error("GetLoggedInUser error. Using deviceid");
        ReturnDeviceId(onFinish);
        return;
    }
    if (!sdk->IsInitialized()) {
        sdk->AsyncInitialize();
    }
    engine::Log::Info("Requesting Oculus username");
    // The callback is captured by copy because the answer may come after this call has returned;
    // the nested request copies it again for the same reason.
    sdk->GetLoggedInUser([onFinish](const engine::xr::SdkMessage<engine::xr::SdkUser>& user) {
        if (user.IsError() || user.type != engine::xr::SdkMessageType::LoggedInUser) {
            engine::Log::Error("GetLoggedInUser error. Using deviceid");
            ReturnDeviceId(onFinish);
            return;
        }
        // Looked up afresh, since the SDK may have gone between the request and its answer.
        engine::xr::PlatformSdk* current = engine::xr::Sdk();
        if (current == nullptr) {
            ReturnDeviceId(onFinish);
            return;
        }
        const std::string name = user.data.userName;
        current->GetOrgScopedID(
            user.data.id, [onFinish, name](const engine::xr::SdkMessage<std::uint64_t>& org) {
                if (org.IsError() || org.type != engine::xr::SdkMessageType::OrgScopedId) {
                    engine::Log::Error("GetOrgScopedID error. Using deviceid");
                    ReturnDeviceId(onFinish);
                    return;
                }
                const std::string id = std::to_string(org.data);
                engine::Log::Info("Got Oculus username: " + id);
                UserMessage message;
                message.data = std::make_shared<UserInfo>(UserInfo{id, name});
                if (onFinish) {
                    onFinish(message);
                }
            });
    });
}

void UserOculus::GetAccessToken(TokenCallback onFinish) {
    engine::xr::PlatformSdk* sdk = engine::xr::Sdk();
    // The request is made even when nobody listens. A missing SDK yields 0, the same value that is
    // treated as a refused request below.
    const engine::xr::RequestId request =
        sdk != nullptr ? sdk->GetAccessToken([](const engine::xr::SdkMessage<std::string>&) {}) : 0;
    if (!onFinish) {
        return;
    }
    Message<std::string> message;
    if (request == 0) {
        message.OK = false;
        message.errorMessage = "Failed to get the user token";
    } else {
        // The game hands on the request's number; the token itself stays with the platform.
        message.data = std::to_string(request);
    }
    onFinish(message);
}

}  // namespace Tarsel::Platform
