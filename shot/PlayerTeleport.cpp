/*
 * Lets the player point at the ground and jump there by releasing the trigger. Each Update checks
 * that teleporting is allowed, finds a target by ray, snaps it to the ball if the pointer passes
 * close, and acts on a release. The halo and the laser colour follow isBlue, which records whether
 * a target is currently offered. A release also blocks the main action for that frame, and
 * LateUpdate lifts the block.
 */
#include "shot/PlayerTeleport.h"

#include <string>

#include "course/ObstacleClearer.h"
#include "displays/PanelSetter.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "platform/CursorLaser.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ControllerSelector.h"
#include "shot/LaunchMath.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/TeleportHalo.h"

namespace Tarsel {

namespace {

using engine::Vector3;

bool LocalTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

Vector3 HeadPosition(const PlayerSetter& rig) {
    return rig.headCamera ? rig.headCamera->transform().position() : rig.transform().position();
}

}  // namespace

// Allowed in practice, or in multiplayer while someone else plays, and in both cases only when the
// game lets the player move.
bool PlayerTeleport::TeleportPointerEnabled() const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu() || !gm->PlayerCanMove()) {
        return false;
    }
    return gm->IsPractice() || (gm->IsMultiplayer() && !LocalTurn());
}

void PlayerTeleport::ShowHalo(bool show) {
    isBlue = show;
    if (teleportPoint) {
        teleportPoint->gameObject().SetActive(show);
    }
}

// Runs on every frame without a usable target, so it must bear repeating. The laser stays blue
// over the UI, where it serves as a pointer.
void PlayerTeleport::CancelTeleport() {
    if (controller) {
        controller->forceController = false;
    }
    ShowHalo(false);
    if (laser) {
        if (ControllerSelector::IsInteractingUI()) {
            laser->SetColorBlue();
        } else {
            laser->SetColorRed();
        }
    }
}

// Compares horizontal distance from the headset, so a difference in height alone doesn't make a
// point far enough.
bool PlayerTeleport::CheckEnableTeleport(const Vector3& point) const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->playerSetter) {
        return false;
    }
    return LaunchMath::Flat(point - HeadPosition(*gm->playerSetter)).magnitude() >
           kMinTeleportDistance;
}

// The cross product's length is the distance to the line only because the direction has length 1.
// From the origin along (0,0,1), the point (3,0,4) gives (0,3,0), so 3. Points behind the origin
// return kNotOnRay.
float PlayerTeleport::DistanceToLine(const engine::Ray& ray, const Vector3& point) {
    const Vector3 toPoint = point - ray.origin;
    if (Vector3::Dot(ray.direction, toPoint) < 0.0f) {
        return kNotOnRay;
    }
    return Vector3::Cross(ray.direction, toPoint).magnitude();
}

void PlayerTeleport::EnableSceneBounds(bool enable) {
    for (engine::SceneObject* bound : engine::SceneObject::FindGameObjectsWithTag("sceneBounds")) {
        bound->SetActive(enable);
    }
}

void PlayerTeleport::DebugEnableFreeMove(bool on) {
    debugFreeMove() = on;
    if (on) {
        EnableSceneBounds(false);
    }
}

bool PlayerTeleport::FindTarget(Vector3& target) const {
    const engine::Transform& pointer = pointerOffset ? *pointerOffset : transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(pointer.position(), pointer.forward(), hit, kRayLength,
                                  layerMask) ||
        hit.collider == nullptr) {
        return false;
    }
    const engine::SceneObject& first = hit.collider->gameObject();
    // The pointer must hit terrain or a solid obstacle first; water counts only in free move.
    const bool ground = first.CompareTag("terrain") || first.CompareTag("solidObstacle") ||
                        (debugFreeMove() && first.CompareTag("water"));
    if (!ground) {
        return false;
    }
    if (!debugFreeMove()) {
        engine::RaycastHit below;
        // A second ray, straight down from above the hit and with its own mask, checks the zone
        // there. Excluded, untagged and lateral hazard surfaces are refused, as is a place with
        // nothing below. Free move skips this test.
        if (!engine::Physics::Raycast(hit.point + Vector3::up() * kValidHeight, Vector3::down(),
                                      below, kValidLength, validMask) ||
            below.collider == nullptr) {
            return false;
        }
        const engine::SceneObject& under = below.collider->gameObject();
        if (under.CompareTag("teleportExclusion") || under.CompareTag("Untagged") ||
            under.CompareTag("lateralHazard")) {
            return false;
        }
    }
    target = hit.point;
    return true;
}

void PlayerTeleport::Update() {
    GolfManager* gm = GolfManager::instance();
    if (!TeleportPointerEnabled() || gm == nullptr || !gm->playerSetter) {
        CancelTeleport();
        return;
    }
    PlayerSetter& rig = *gm->playerSetter;
    BallState* ball = gm->ball.get();
    const bool othersTurn = gm->IsMultiplayer() && !LocalTurn();
    const bool ballReady = ball != nullptr && (ball->IsStopped() || ball->IsWait());
    // On the player's own turn the ball must be at rest or waiting and far enough away. While
    // others play neither condition applies.
    if (!othersTurn && !(rig.GetDistanceToBall() >= kMinBallDistance && ballReady)) {
        CancelTeleport();
        return;
    }
    Vector3 target;
    if (!FindTarget(target)) {
        // CancelTeleport clears forceController, so it has to be set again after that call, not
        // before.
        CancelTeleport();
        if (controller) {
            controller->forceController = true;
        }
        return;
    }
    bool release = VRController::GetUp(VRButton::PrimaryIndexTrigger, Controller::Active) ||
                   VRController::GetUp(VRButton::SecondaryIndexTrigger, Controller::Active);
    // Swallows one trigger release, so that a press begun before teleporting was available doesn't
    // cause a jump.
    if (frameDisabled) {
        frameDisabled = false;
        release = false;
    }
    const bool ballActive = ball != nullptr && ball->gameObject().activeInHierarchy();
    const Vector3 head = HeadPosition(rig);
    // The snap margin grows with the distance to the ball, which makes a far ball as easy to point
    // at as a near one. If ballSensibility were 0.05, a ball 20 away would snap within 1.
    const float margin =
        ballActive ? Vector3::Distance(head, ball->transform().position()) * ballSensibility : 0.0f;
    // Judged on the place pointed at, before the target may be replaced by the ball's position.
    const bool allowed = CheckEnableTeleport(target);
    if (controller) {
        controller->forceController = allowed;
    }
    if (allowed) {
        const engine::Transform& pointer = pointerOffset ? *pointerOffset : transform();
        const engine::Ray ray(pointer.position(), pointer.forward());
        const bool snap = ballActive && margin > DistanceToLine(ray, ball->transform().position());
        if (snap) {
            target = ball->transform().position();
        }
        if (!isBlue) {
            ShowHalo(true);
        }
        if (release) {
            // The same release must not also set the ball in this frame.
            gm->CancelMainAction();
            // The boards in the way of the new place are cleared with the next check.
            if (auto* clearer = engine::FindObjectOfType<ObstacleClearer>()) {
                clearer->forceNext = true;
            }
            if (debugFreeMove()) {
                EnableSceneBounds(false);
            }
            if (!snap) {
                rig.SetPosition(target + Vector3(0.0f, offset, 0.0f));
                if (rig.guardianSystem) {
                    rig.guardianSystem->SetActive(false);
                }
                // Asked again because the state may have changed since the check at the top of
                // Update.
                if (TeleportPointerEnabled() && rig.panelSetter) {
                    rig.panelSetter->SetPanel(false, false);
                }
                if (gm->IsPractice() && gm->serveZone) {
                    gm->serveZone->SetInFrontOfPlayer(ServeZone::kPracticeTeleportSeparation);
                }
            } else if (LocalTurn()) {
                // Pointing at the ball on one's own turn goes on to the next stroke, which takes
                // the place of a free teleport.
                gm->GoNextStroke();
            } else if (gm->IsClassic()) {
                TurnManager* tm = TurnManager::instance();
                rig.SetWaitPositionToBall(tm != nullptr ? tm->GetLocalPlayerTurn() : 0,
                                          ball->transform().position());
                if (rig.guardianSystem) {
                    rig.guardianSystem->SetActive(false);
                }
                if (TeleportPointerEnabled() && rig.panelSetter) {
                    rig.panelSetter->SetPanel(false, false);
                }
            }
        }
        if (teleportPoint) {
            teleportPoint->highLight = snap;
            engine::Transform& halo = teleportPoint->transform();
            const Vector3 goal(target.x, target.y + offset, target.z);
            // A factor of 1 puts the halo on the target at once; when snapping, kSnapFollow sets
            // how much of the remaining way it covers per frame.
            halo.SetPosition(Vector3::Lerp(halo.position(), goal, snap ? kSnapFollow : 1.0f));
        }
    } else if (isBlue) {
        ShowHalo(false);
    }
    // Coloured last, when isBlue is settled for this frame.
    if (laser) {
        if (isBlue) {
            laser->SetColorBlue();
        } else {
            laser->SetColorRed();
        }
    }
}

void PlayerTeleport::LateUpdate() {
    // A refusal set by this frame's release lasts only for this frame.
    if (GolfManager* gm = GolfManager::instance()) {
        gm->RestoreMainAction();
    }
}

}  // namespace Tarsel
