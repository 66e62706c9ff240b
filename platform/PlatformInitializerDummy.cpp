/*
 * Gives the user, deep link, presence and message facades their development implementations.
 */
#include "platform/PlatformInitializerDummy.h"

#include <memory>

#include "platform/DeepLink.h"
#include "platform/DeepLinkDummy.h"
#include "platform/GUIMessage.h"
#include "platform/User.h"
#include "platform/UserDummy.h"
#include "platform/UserPresence.h"
#include "platform/UserPresenceDummy.h"

namespace Tarsel::Platform {

// Static, so that PlatformInitializerOculus can fall back to the same set without creating this
// class.
void PlatformInitializerDummy::InitializeDummy() {
    User::SetImpl(std::make_unique<UserDummy>());
    DeepLink::SetImpl(std::make_unique<DeepLinkDummy>("", ""));
    UserPresence::SetImpl(std::make_unique<UserPresenceDummy>());
    GUIMessage::SetImpl(std::make_unique<GUIMessageDummy>());
}

}  // namespace Tarsel::Platform
