/*
 * Hands focus and recentre callbacks straight to the headset runtime, and quit callbacks to the
 * list in VREventsBehaviour. If the target does not exist at registration, the action is dropped
 * silently.
 */
#include "platform/VREventsOculus.h"

#include "engine/xr/XR.h"
#include "platform/VREventsBehaviour.h"

namespace Tarsel {

// Registered directly, so this action does not pass through the exception guard that
// VREventsBehaviour puts around its own lists.
void VREventsOculus::AddOnFocusAcquired(std::function<void()> action) {
    if (engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime()) {
        runtime->AddOnInputFocusAcquired(std::move(action));
    }
}

void VREventsOculus::AddOnFocusLost(std::function<void()> action) {
    if (engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime()) {
        runtime->AddOnInputFocusLost(std::move(action));
    }
}

void VREventsOculus::AddOnApplicationQuit(std::function<void()> action) {
    if (VREventsBehaviour* app = VREventsBehaviour::instance()) {
        app->onQuit.push_back(std::move(action));
    }
}

void VREventsOculus::AddOnRecenter(std::function<void()> action) {
    if (engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime()) {
        runtime->AddOnRecentered(std::move(action));
    }
}

}  // namespace Tarsel
