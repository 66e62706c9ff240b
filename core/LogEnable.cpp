/*
 * Writes an info line with the object's name each time the component is enabled or disabled.
 */
#include "core/LogEnable.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

void LogEnable::OnEnable() {
    engine::Log::Info("LogEnable: enabled " + gameObject().name());
}

void LogEnable::OnDisable() {
    engine::Log::Info("LogEnable: disabled " + gameObject().name());
}

}  // namespace Tarsel
