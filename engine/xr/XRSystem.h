#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/xr/HeadsetRuntime.h"
#include "engine/xr/Keyboard.h"
#include "engine/xr/XRInput.h"

namespace engine::xr {

// Holds the world's runtime and keyboard and samples them at the start of every frame and fixed
// step.
class XRSystem : public WorldSystem {
public:
    void OnFrameStart() override;
    void OnFixedStepStart() override;

    std::unique_ptr<HeadsetRuntime> runtime;
    XRInput input;
    Keyboard keyboard;
};

}  // namespace engine::xr
