#include "platform/VREventsOculus.h"

#include "engine/core/Log.h"
#include "engine/xr/XR.h"

namespace Tarsel {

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
    onQuit_.push_back(std::move(action));
}

void VREventsOculus::AddOnRecenter(std::function<void()> action) {
    if (engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime()) {
        runtime->AddOnRecentered(std::move(action));
    }
}

void VREventsOculus::RunQuit() {
    const auto calls = onQuit_;
    for (const auto& call : calls) {
        try {
            call();
        } catch (...) {
            engine::Log::CaughtException("VREventsOculus.RunQuit");
        }
    }
}

}  // namespace Tarsel
