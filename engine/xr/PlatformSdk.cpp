/*
 * Keeps one SDK in a system of the current world, which passes it the frame number at each frame
 * start.
 */
#include "engine/xr/PlatformSdk.h"

#include <utility>

#include "engine/core/Time.h"

namespace engine::xr {

void PlatformSdkSystem::OnFrameStart() {
    if (sdk) {
        sdk->BeginFrame(World::Current().time().frameCount);
    }
}

PlatformSdk* Sdk() {
    World* world = World::TryCurrent();
    if (world == nullptr) {
        return nullptr;
    }
    PlatformSdkSystem* system = world->FindSystem<PlatformSdkSystem>();
    return system != nullptr ? system->sdk.get() : nullptr;
}

PlatformSdk& InstallSdk(std::unique_ptr<PlatformSdk> sdk) {
    PlatformSdkSystem& system = World::Current().GetOrAddSystem<PlatformSdkSystem>();
    // Destroys the SDK installed before, so pointers to it from Sdk() become invalid.
    system.sdk = std::move(sdk);
    return *system.sdk;
}

}  // namespace engine::xr
