/*
 * Asks the runtime about the shown controller's connection; with no runtime it counts as
 * disconnected.
 */
#include "engine/xr/ControllerModel.h"

#include "engine/xr/XR.h"

namespace engine::xr {

bool ControllerModel::IsConnected() const {
    const HeadsetRuntime* runtime = Runtime();
    return runtime != nullptr && runtime->IsControllerConnected(controller);
}

}  // namespace engine::xr
