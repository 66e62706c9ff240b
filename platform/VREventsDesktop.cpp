/*
 * Stores each callback in the matching list of the scene's VREventsBehaviour, which runs it later.
 * That component must exist before anything registers.
 */
#include "platform/VREventsDesktop.h"

#include "engine/core/Log.h"
#include "platform/VREventsBehaviour.h"

namespace Tarsel {

namespace {

// Looked up at every registration, with nothing cached. When there is no instance it logs a
// warning and returns null, and the caller then drops the action.
VREventsBehaviour* Behaviour() {
    VREventsBehaviour* behaviour = VREventsBehaviour::instance();
    if (behaviour == nullptr) {
        engine::Log::Warning("VREventsDesktop: no VREventsBehaviour in the scene");
    }
    return behaviour;
}

}  // namespace

void VREventsDesktop::AddOnFocusAcquired(std::function<void()> action) {
    if (VREventsBehaviour* b = Behaviour()) {
        b->onFocusAcquired.push_back(std::move(action));
    }
}

void VREventsDesktop::AddOnFocusLost(std::function<void()> action) {
    if (VREventsBehaviour* b = Behaviour()) {
        b->onFocusLost.push_back(std::move(action));
    }
}

void VREventsDesktop::AddOnApplicationQuit(std::function<void()> action) {
    if (VREventsBehaviour* b = Behaviour()) {
        b->onQuit.push_back(std::move(action));
    }
}

void VREventsDesktop::AddOnRecenter(std::function<void()> /*action*/) {}

}  // namespace Tarsel
