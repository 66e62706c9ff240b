#include "shot/tuning/DebugPutt.h"

#include <cmath>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicMaterial.h"

namespace Tarsel {

void DebugPutt::SetGreenSpeed(float n) {
    if (!(n > 0.0f) || !std::isfinite(n)) {
        engine::Log::Warning("DebugPutt: a green speed of " + engine::FormatInvariant("{0}", n) +
                             " is refused");
        return;
    }
    if (!puttingSurface) {
        return;
    }
    std::shared_ptr<engine::PhysicMaterial> material = puttingSurface->sharedMaterial();
    if (!material) {
        material = std::make_shared<engine::PhysicMaterial>("DebugPuttGreen");
        puttingSurface->SetSharedMaterial(material);
    }
    material->staticFriction = material->dynamicFriction = 0.576f / n;
}

}  // namespace Tarsel
