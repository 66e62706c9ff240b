#pragma once

#include <memory>

#include "engine/xr/HeadsetRuntime.h"

namespace engine::xr {

class XRInput;

// The current world's headset runtime, or none before one is installed.
HeadsetRuntime* Runtime();
// Installs the world's runtime (replacing the one before; its attached rig carries over) and
// returns it. From the next frame on the world samples it every frame and fixed step.
HeadsetRuntime& Install(std::unique_ptr<HeadsetRuntime> runtime);
// The generic XR input layer over the world's runtime.
XRInput& Input();

}  // namespace engine::xr
