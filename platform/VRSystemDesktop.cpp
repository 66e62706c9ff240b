/*
 * Answers the editor question from the application's run mode alone.
 */
#include "platform/VRSystemDesktop.h"

#include "engine/core/Application.h"

namespace Tarsel {

bool VRSystemDesktop::IsEditor() {
    return engine::Application::isEditor();
}

}  // namespace Tarsel
