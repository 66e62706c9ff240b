/*
 * Decides each frame whether the markers of the last swing are visible. SetSwingSchema stores the
 * swing's vectors, and Update later either lays the markers out through Place or switches
 * everything off through HideAll. The hit position is read anew each frame, so the markers follow
 * the ball's data.
 */
#include "shot/ShotResultGuideLines.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

using engine::Vector3;

namespace {

bool IsLocalPlayerTurn() {
    TurnManager* tm = TurnManager::instance();
    // With no turn manager, every turn counts as the local player's.
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

}  // namespace

void ShotResultGuideLines::SetSwingSchema(const Vector3& path, const Vector3& face, float lowest) {
    if (!IsLocalPlayerTurn()) {
        return;
    }
    gameObject().SetActive(true);
    clubPathVector = path;
    faceDirVector = face;
    lowestPointDeviation = lowest;
}

void ShotResultGuideLines::SetClubView(engine::SceneObject* view) {
    // The former view is hidden before it is replaced, because HideAll reaches only the current
    // one.
    if (clubView) {
        clubView->SetActive(false);
    }
    clubView = view;
    if (view != nullptr) {
        view->transform().SetParent(&transform(), true);
        view->SetActive(true);
    }
}

void ShotResultGuideLines::Place(engine::Transform& marker, const Vector3& direction) const {
    const Vector3 at = ball->data.hitPosition + offset;
    marker.SetPosition(at);
    engine::RaycastHit hit;
    // The marker's forward axis points into the ground, with the direction as its up hint. If no
    // ground lies within 10 units below, it keeps its former rotation.
    if (engine::Physics::Raycast(at, Vector3::down(), hit, 10.0f, terrainMask)) {
        marker.SetRotation(engine::Quaternion::LookRotation(-hit.normal, direction));
    }
    marker.gameObject().SetActive(true);
}

void ShotResultGuideLines::HideAll() {
    for (engine::Transform* marker : {clubPath.get(), faceDir.get(), lowestPoint.get()}) {
        if (marker != nullptr) {
            marker->gameObject().SetActive(false);
        }
    }
    if (clubView) {
        clubView->SetActive(false);
    }
}

void ShotResultGuideLines::Update() {
    const bool grip = VRController::Get(VRButton::PrimaryHandTrigger, Controller::Active) ||
                      VRController::Get(VRButton::SecondaryHandTrigger, Controller::Active);
    if (!ball || !IsLocalPlayerTurn() || !grip || ball->GetPhysicsVersion() <= 0) {
        HideAll();
        return;
    }
    if (clubPath) {
        Place(*clubPath, clubPathVector);
    }
    if (faceDir) {
        Place(*faceDir, faceDirVector);
    }
    if (lowestPoint) {
        Place(*lowestPoint, clubPathVector);
        // Place has just set this marker at the hit position, so the shift must follow it. A path
        // of (0, 0, 1) and a deviation of 0.1 move it 0.1 along z.
        lowestPoint->SetPosition(ball->data.hitPosition + offset +
                                 clubPathVector * lowestPointDeviation);
    }
    if (clubView) {
        clubView->SetActive(true);
    }
}

}  // namespace Tarsel
