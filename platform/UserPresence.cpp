#include "platform/UserPresence.h"

#include <utility>

#include "engine/core/World.h"

namespace Tarsel::Platform {

namespace {
engine::WorldLocal<std::unique_ptr<IUserPresence>> installed;
}

void UserPresence::SetImpl(std::unique_ptr<IUserPresence> impl) {
    *installed = std::move(impl);
}

IUserPresence* UserPresence::impl() {
    return installed->get();
}

void UserPresence::UpdatePresence(const PresenceOptions& options) {
    if (IUserPresence* presence = impl()) {
        presence->UpdatePresence(options);
    }
}

PresenceOptions UserPresence::GetPresence() {
    IUserPresence* presence = impl();
    return presence != nullptr ? presence->GetPresence() : PresenceOptions{};
}

}  // namespace Tarsel::Platform
