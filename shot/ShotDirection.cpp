/*
 * Shows an arrow at the ball, laid on the ground and pointing where the club face aims. On each
 * update Wanted decides whether the arrow applies; if so, Update moves it to the ball, shows it
 * and turns it to the slope found by a downward ray.
 */
#include "shot/ShotDirection.h"

#include <cstdint>

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"

namespace Tarsel {

namespace {

Club* SelectedClub(const engine::Ref<ClubSelector>& selector) {
    return selector ? selector->GetSelectedClub() : nullptr;
}

}  // namespace

// A true result also guarantees a ball and a selected club, which Update then dereferences without
// checking again.
bool ShotDirection::Wanted() const {
    const auto grips =
        static_cast<VRButton>(static_cast<std::uint32_t>(VRButton::PrimaryHandTrigger) |
                              static_cast<std::uint32_t>(VRButton::SecondaryHandTrigger));
    if (!ball || !VRController::Get(grips, Controller::Active)) {
        return false;
    }
    const TurnManager* turns = TurnManager::instance();
    if (turns != nullptr && !turns->IsLocalPlayerTurn()) {
        return false;
    }
    const Club* club = SelectedClub(clubSelector);
    if (!ball->IsStopped() || club == nullptr || !club->gameObject().activeInHierarchy()) {
        return false;
    }
    // Measures from the club's end when it has one, otherwise from the club's origin. The limit is
    // strict: at the default 0.5, a distance of exactly 0.5 does not count.
    const engine::Vector3 end =
        club->clubEnd ? club->clubEnd->position() : club->transform().position();
    return (end - ball->transform().position()).magnitude() < maxDistance;
}

void ShotDirection::Update() {
    if (!arrowConform) {
        return;
    }
    if (!Wanted()) {
        if (arrowConform->activeSelf()) {
            arrowConform->SetActive(false);
        }
        return;
    }
    const Club* club = SelectedClub(clubSelector);
    engine::Transform& arrow = arrowConform->transform();
    // Moved before it is activated, so the arrow does not appear at its previous place.
    arrow.SetPosition(ball->transform().position() + offset);
    if (!arrowConform->activeSelf()) {
        arrowConform->SetActive(true);
    }
    // Where the face aims, left-handed play included, along the ground.
    engine::Vector3 direction = club->GetClubFaceDir();
    direction.y = 0.0f;
    // A face aimed almost straight up or down has no heading on the ground; the arrow stays
    // visible with its last rotation.
    if (direction.sqrMagnitude() < 1e-8f) {
        return;
    }
    direction = direction.normalized();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(arrow.position(), engine::Vector3::down(), hit, kRayLength,
                                 terrainMask)) {
        // Forward points into the ground and the aim serves as the up hint, so the arrow lies flat
        // on the slope with its up axis along the aim. If the ray meets nothing within kRayLength,
        // the last rotation stays.
        arrow.SetRotation(engine::Quaternion::LookRotation(-hit.normal, direction));
    }
}

}  // namespace Tarsel
