#include "platform/PlatformInitializerDummy.h"

#include <memory>

#include "platform/User.h"
#include "platform/UserDummy.h"
#include "platform/UserPresence.h"
#include "platform/UserPresenceDummy.h"

namespace Tarsel::Platform {

void PlatformInitializerDummy::InitializeDummy() {
    User::SetImpl(std::make_unique<UserDummy>());
    UserPresence::SetImpl(std::make_unique<UserPresenceDummy>());
}

}  // namespace Tarsel::Platform
