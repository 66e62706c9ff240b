/*
 * Starts the platform and registers a notification handler; nothing is answered during the call
 * itself. Each later notice is turned into one answer: the joined link, code 2 for a failed
 * notice, or code 1 for a launch without a deep link.
 */
#include "platform/DeepLinkOculus.h"

#include "engine/core/Log.h"
#include "engine/xr/PlatformSdk.h"

namespace Tarsel::Platform {

void DeepLinkOculus::RetrieveLinkData(LinkCallback onCompleted) {
    engine::xr::PlatformSdk* sdk = engine::xr::Sdk();
    if (sdk == nullptr) {
        engine::Log::Error("DeepLink: the headset platform is not there");
        return;
    }
    sdk->AsyncInitialize();
    sdk->SetLaunchIntentChangedNotificationCallback(
        [onCompleted](const engine::xr::SdkMessage<std::string>& notice) {
            if (!onCompleted) {
                return;
            }
            Message<std::string> answer;
            if (notice.IsError()) {
                answer.OK = false;
                answer.errorCode = 2;
                answer.errorMessage = notice.error->message;
                onCompleted(answer);
                return;
            }
            // Fetched again because the notice arrives later, when the earlier pointer may no
            // longer hold.
            engine::xr::PlatformSdk* current = engine::xr::Sdk();
            const engine::xr::LaunchDetails details =
                current != nullptr ? current->GetLaunchDetails() : engine::xr::LaunchDetails{};
            if (details.launchType == engine::xr::LaunchType::Deeplink) {
                // The receiver splits at a single dot, so a message that contains one itself is
                // refused there.
                answer.data = details.destinationApiName + "." + details.deepLinkMessage;
            } else {
                answer.OK = false;
                answer.errorCode = 1;
                answer.errorMessage = "No deep link";
            }
            onCompleted(answer);
        });
}

}  // namespace Tarsel::Platform
