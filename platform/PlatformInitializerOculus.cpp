/*
 * Gives the platform facades their headset implementations, or hands over to the development set
 * when there is no headset platform to serve them.
 */
#include "platform/PlatformInitializerOculus.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/xr/PlatformSdk.h"
#include "platform/DeepLink.h"
#include "platform/DeepLinkOculus.h"
#include "platform/GUIMessage.h"
#include "platform/PlatformInitializerDummy.h"
#include "platform/User.h"
#include "platform/UserOculus.h"
#include "platform/UserPresence.h"
#include "platform/UserPresenceOculus.h"

namespace Tarsel::Platform {

bool PlatformInitializerOculus::InDevelopment() {
    // The editor counts as development even when a platform SDK is present.
    return engine::Application::isEditor() || engine::xr::Sdk() == nullptr;
}

void PlatformInitializerOculus::Initialize() {
    if (InDevelopment()) {
        PlatformInitializerDummy::InitializeDummy();
        // Returning here keeps the two sets from mixing: the facades get all four from one side.
        return;
    }
    User::SetImpl(std::make_unique<UserOculus>());
    DeepLink::SetImpl(std::make_unique<DeepLinkOculus>());
    UserPresence::SetImpl(std::make_unique<UserPresenceOculus>());
    GUIMessage::SetImpl(std::make_unique<GUIMessageOculus>());
}

}  // namespace Tarsel::Platform
