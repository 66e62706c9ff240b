#include "platform/VREventsBehaviour.h"

#include "engine/core/Log.h"

namespace Tarsel {

namespace {

void RunAll(const std::vector<std::function<void()>>& actions) {
    // A copy: an action may register another.
    const std::vector<std::function<void()>> calls = actions;
    for (const auto& call : calls) {
        try {
            call();
        } catch (...) {
            engine::Log::CaughtException("VREventsBehaviour");
        }
    }
}

}  // namespace

void VREventsBehaviour::OnApplicationFocus(bool hasFocus) {
    RunAll(hasFocus ? onFocusAcquired : onFocusLost);
}

void VREventsBehaviour::OnApplicationQuit() {
    RunAll(onQuit);
}

}  // namespace Tarsel
