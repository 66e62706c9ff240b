/*
 * Collects callbacks in three public lists and runs them when focus changes or the application
 * quits. Start hooks the focus lists to the headset runtime; without a runtime it hooks nothing.
 */
#include "platform/VREventsBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/xr/XR.h"

namespace Tarsel {

namespace {

void RunAll(const std::vector<std::function<void()>>& actions) {
    // A copy: an action may register another.
    const std::vector<std::function<void()>> calls = actions;
    // Each call is guarded separately, so one that throws is logged and the rest still run.
    for (const auto& call : calls) {
        try {
            call();
        } catch (...) {
            engine::Log::CaughtException("VREventsBehaviour");
        }
    }
}

}  // namespace

void VREventsBehaviour::Start() {
    engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    if (runtime == nullptr) {
        return;
    }
    // The runtime may hold these callbacks longer than this component lives, so each one tests the
    // reference before using it.
    engine::Ref<VREventsBehaviour> self = this;
    runtime->AddOnInputFocusAcquired([self] {
        if (self) {
            self->OnApplicationFocus(true);
        }
    });
    runtime->AddOnInputFocusLost([self] {
        if (self) {
            self->OnApplicationFocus(false);
        }
    });
}

void VREventsBehaviour::OnApplicationFocus(bool hasFocus) {
    RunAll(hasFocus ? onFocusAcquired : onFocusLost);
}

void VREventsBehaviour::OnApplicationQuit() {
    RunAll(onQuit);
}

}  // namespace Tarsel
