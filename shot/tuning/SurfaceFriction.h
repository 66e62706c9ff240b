#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"

namespace Tarsel {

// A green's friction set from a speed reading (friction = numerator / reading), on the
// collider's own material; a reading of 0 or less would ask for an infinitely rough green and
// is refused with a log line naming the tool.
inline void SetFrictionFromGreenSpeed(engine::Collider* surface, float reading, float numerator,
                                      const std::string& tool) {
    if (!(reading > 0.0f) || !std::isfinite(reading)) {
        engine::Log::Warning(tool + ": a green speed of " +
                             engine::FormatInvariant("{0}", reading) + " is refused");
        return;
    }
    if (surface == nullptr) {
        return;
    }
    std::shared_ptr<engine::PhysicMaterial> material = surface->sharedMaterial();
    if (!material) {
        material = std::make_shared<engine::PhysicMaterial>(tool + "Green");
        surface->SetSharedMaterial(material);
    }
    material->staticFriction = material->dynamicFriction = numerator / reading;
}

}  // namespace Tarsel
