/*
 * Writes swing figures to text fields and lets the grip be adjusted by hand. The static setters
 * find the panel through its singleton, so callers need no reference to it, and they share Show,
 * which does the checks and the formatting. The grip methods act on the club's transform directly.
 */
#include "shot/DebugSwing.h"

#include "core/UnitSystem.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Tarsel {

namespace {

using TextSlot = engine::Ref<engine::Text> DebugSwing::*;

// The slot is a pointer to a member, so one function can serve all the text fields; it is resolved
// only after the panel is known to exist.
void Show(TextSlot slot, const char* format, float value) {
    DebugSwing* panel = DebugSwing::instance();
    if (panel == nullptr || !(panel->*slot)) {
        return;
    }
    (panel->*slot)->SetText(engine::Format(format, value));
}

}  // namespace

void DebugSwing::SetAttackAngle(float degrees) {
    Show(&DebugSwing::txtAttackAngle, "{0:0.00}º", degrees);
}

void DebugSwing::SetForcedLoft(float degrees) {
    Show(&DebugSwing::txtForcedLoft, "{0:0.00}º", degrees);
}

void DebugSwing::SetError(float degrees) {
    Show(&DebugSwing::txtError, "{0:0.00}º", degrees);
}

void DebugSwing::SetRealSpeed(float speed) {
    Show(&DebugSwing::txtRealSpeed, "{0:0.00}", UnitSystem::FromSystemSpeedUnits(speed));
}

void DebugSwing::SetContSpeed(float speed) {
    Show(&DebugSwing::txtContSpeed, "{0:0.00}", speed);
}

void DebugSwing::SetAngularSpeed(float speed) {
    Show(&DebugSwing::txtAngularSpeed, "{0:0.00}", speed);
}

void DebugSwing::ShowDebugObjects(bool show) {
    for (const engine::Ref<engine::SceneObject>& object : debugObjects) {
        if (object) {
            object->SetActive(show);
        }
    }
}

void DebugSwing::SetGripDirection(float degrees) {
    if (!club) {
        return;
    }
    const engine::Vector3 euler = club->localRotation().eulerAngles();
    club->SetLocalRotation(engine::Quaternion::Euler(-degrees, euler.y, euler.z));
}

void DebugSwing::SetGripPosition(float metres) {
    if (!club) {
        return;
    }
    // Starting again from the parent's origin makes the offset absolute: calling twice with 0.02
    // leaves the club 2 cm forward, not 4.
    club->SetLocalPosition(engine::Vector3::zero());
    club->SetPosition(club->position() + club->forward() * metres);
}

}  // namespace Tarsel
