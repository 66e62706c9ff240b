#include "platform/VRSystemOculus.h"

#include "engine/core/Application.h"

namespace Tarsel {

bool VRSystemOculus::IsEditor() {
    return engine::Application::isEditor() && !HeadsetPresent();
}

}  // namespace Tarsel
