/*
 * Forwards event registrations to a single installed implementation, looked up afresh on each
 * call. The implementation must be in place before callers register, and registrations do not
 * follow when it is replaced.
 */
#include "platform/VREvents.h"

#include <utility>

#include "engine/core/World.h"

namespace Tarsel {

namespace {
engine::WorldLocal<std::unique_ptr<IVREvents>> installed;
}

// Takes ownership and destroys the previous implementation, so pointers obtained earlier from
// impl() must not be kept.
void VREvents::SetImpl(std::unique_ptr<IVREvents> impl) {
    *installed = std::move(impl);
}

IVREvents* VREvents::impl() {
    return installed->get();
}

void VREvents::AddOnFocusAcquired(std::function<void()> action) {
    if (IVREvents* events = impl()) {
        events->AddOnFocusAcquired(std::move(action));
    }
}

void VREvents::AddOnFocusLost(std::function<void()> action) {
    if (IVREvents* events = impl()) {
        events->AddOnFocusLost(std::move(action));
    }
}

void VREvents::AddOnApplicationQuit(std::function<void()> action) {
    if (IVREvents* events = impl()) {
        events->AddOnApplicationQuit(std::move(action));
    }
}

void VREvents::AddOnRecenter(std::function<void()> action) {
    if (IVREvents* events = impl()) {
        events->AddOnRecenter(std::move(action));
    }
}

}  // namespace Tarsel
