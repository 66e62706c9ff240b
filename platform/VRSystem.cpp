/*
 * Keeps the installed system-query implementation in a world-local slot that owns it, and answers
 * the editor question from the run mode while the slot is empty.
 */
#include "platform/VRSystem.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {
engine::WorldLocal<std::unique_ptr<IVRSystem>> installed;
}

void VRSystem::SetImpl(std::unique_ptr<IVRSystem> impl) {
    *installed = std::move(impl);
}

IVRSystem* VRSystem::impl() {
    return installed->get();
}

bool VRSystem::IsEditor() {
    IVRSystem* system = impl();
    return system != nullptr ? system->IsEditor() : engine::Application::isEditor();
}

}  // namespace Tarsel
