#include "platform/PlatformInitializerDummy.h"

#include <memory>

#include "engine/core/ClassRegistry.h"
#include "platform/User.h"
#include "platform/UserDummy.h"
#include "platform/UserPresence.h"
#include "platform/UserPresenceDummy.h"

namespace Tarsel::Platform {

ENGINE_REGISTER_CLASS(PlatformInitializerDummy, "Tarsel.Platform.PlatformInitializerDummy",
                      Tarsel::IInitializer);

void PlatformInitializerDummy::InitializeDummy() {
    User::SetImpl(std::make_unique<UserDummy>());
    UserPresence::SetImpl(std::make_unique<UserPresenceDummy>());
}

}  // namespace Tarsel::Platform
