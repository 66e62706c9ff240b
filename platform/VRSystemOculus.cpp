/*
 * Counts a run as an editor run only while no headset is present; a missing runtime counts as no
 * headset.
 */
#include "platform/VRSystemOculus.h"

#include "engine/xr/XR.h"

#include "engine/core/Application.h"

namespace Tarsel {

bool VRSystemOculus::HeadsetPresent() {
    const engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    return runtime != nullptr && runtime->headsetPresent();
}

bool VRSystemOculus::IsEditor() {
    return engine::Application::isEditor() && !HeadsetPresent();
}

}  // namespace Tarsel
