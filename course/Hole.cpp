/*
 * Passes a hole's state on to the scene objects that show it: label, cup collider, flag, camera,
 * camera zone and mark. Each linked object may be empty, and a call skips those that are. The flag
 * does its own colouring and lifting, so the calls here only set its inputs and switch it.
 */
#include "course/Hole.h"

#include <string>

#include "course/HoleFlagMulti.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "online/ShotPlan.h"
#include "platform/ObjectSelector.h"
#include "round/GolfManager.h"

namespace Tarsel {

Hole::Hole() = default;
Hole::Hole(const Hole& other) = default;
Hole::~Hole() = default;

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void Hole::SetId(std::int32_t id) {
    holeId = id;
    if (txtId) {
        txtId->SetText(std::to_string(id + 1));
    }
    if (holeCollider) {
        holeCollider->SetName("hole_" + std::to_string(id));
    }
}

void Hole::SetupSingleHole() {
    if (flag) {
        // Must be set before Initialize, whose colour update reads it to choose white cloth.
        flag->isSingleHole = true;
        flag->Initialize();
        // Rest and lifted positions are local to the flag's container. They have to be in place
        // before ActivateHole below, which makes SetAutoLift move the container to
        // initialPosition.
        flag->initialPosition = engine::Vector3::zero();
        flag->upPosition = engine::Vector3(0.0f, flag->maxLift, 0.0f);
    }
    Show(cameraActivator, false);
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsClassic()) {
        if (txtId) {
            txtId->gameObject().SetActive(false);
        }
    } else {
        Show(mark, false);
    }
    ActivateFlag(true);
    ActivateHole(true);
}

void Hole::SetAutoCamera(bool active) {
    Show(cameraActivator, active);
}

void Hole::ActivateMark(bool active) {
    Show(mark, active);
}

void Hole::ActivateFlag(bool active) {
    if (flag) {
        flag->ActivateFlag(active);
    }
}

void Hole::ActivateHole(bool active) {
    Show(holeCamera, active);
    Show(cameraActivator, active);
    if (flag) {
        flag->SetAutoLift(active);
    }
}

void Hole::ActivateCamera(bool active) {
    Show(holeCamera, active);
}

void Hole::SelectFlag(int index) {
    if (flagSelector) {
        flagSelector->Select(index);
    }
}

}  // namespace Tarsel
