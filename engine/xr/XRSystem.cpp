/*
 * Passes the world's clock to the headset runtime at the start of each frame and fixed step, and
 * gives callers that runtime and the input object. Both live in the world's XRSystem: Runtime()
 * looks it up and can return null, while Install() and Input() add it when absent.
 */
#include "engine/xr/XRSystem.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/xr/XR.h"

namespace engine::xr {

void XRSystem::OnFrameStart() {
    keyboard.BeginFrame();
    if (runtime) {
        runtime->BeginFrame(Time::ToSeconds(World::Current().time().time));
    }
}

void XRSystem::OnFixedStepStart() {
    if (runtime) {
        runtime->BeginFixedStep(Time::ToSeconds(World::Current().time().fixedTime));
    }
}

HeadsetRuntime* Runtime() {
    World* world = World::TryCurrent();
    if (world == nullptr) {
        return nullptr;
    }
    XRSystem* system = world->FindSystem<XRSystem>();
    return system != nullptr ? system->runtime.get() : nullptr;
}

HeadsetRuntime& Install(std::unique_ptr<HeadsetRuntime> runtime) {
    XRSystem& system = World::Current().GetOrAddSystem<XRSystem>();
    // The new runtime takes over the tracking space and node anchors before the assignment below
    // destroys the old one.
    if (system.runtime) {
        runtime->AttachTrackingSpace(system.runtime->trackingSpace());
        for (int i = 0; i < kNodeCount; ++i) {
            runtime->AttachNode(static_cast<Node>(i), system.runtime->anchor(static_cast<Node>(i)));
        }
    }
    system.runtime = std::move(runtime);
    return *system.runtime;
}

XRInput& Input() {
    return World::Current().GetOrAddSystem<XRSystem>().input;
}

}  // namespace engine::xr
