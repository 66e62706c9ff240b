/*
 * Writes two warnings for each entering object tagged "ball": first the ball's name, then this
 * object's own.
 */
#include "shot/WaterInteraction.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Tarsel {

void WaterInteraction::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("ball")) {
        return;
    }
    engine::Log::Warning(other.gameObject().name());
    engine::Log::Warning(gameObject().name());
}

}  // namespace Tarsel
