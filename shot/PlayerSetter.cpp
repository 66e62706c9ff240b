/*
 * Places a player's rig for each phase of play: at the ball, the serve zone, a waiting spot or the
 * next hole. GetPositionByBallVector works out a stance from the ball and the hole or target
 * point, and the Set methods apply it. SetBallInitial stores the stance at a hit, and
 * SetPositionByBallStart later carries it to the ball's new place. Placing the rig for play clears
 * waiting and waitSpot, while the two waiting methods set them. Moves that end in OnPositionUpdate
 * disarm the club, and a delayed ReArm makes it ready again.
 */
#include "shot/PlayerSetter.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

#include "account/ClubSelector.h"
#include "course/CourseMap.h"
#include "course/CourseMapScaler.h"
#include "course/Hole.h"
#include "course/PGHoleManager.h"
#include "displays/PanelSetter.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "platform/DetectGuardianSystem.h"
#include "platform/VREvents.h"
#include "round/GameLogicGC.h"
#include "round/GameLogicMG.h"
#include "round/GameLogicPG.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubType.h"
#include "shot/LaunchMath.h"
#include "shot/LeftHanded.h"
#include "shot/PlayerLimiter.h"
#include "shot/PlayerOffset.h"
#include "shot/ServeZone.h"

namespace Tarsel {

namespace {

using engine::Quaternion;
using engine::Vector3;

// A zero vector stays zero: a ball lying on the hole has no direction to it.
Vector3 FlatDirection(const Vector3& v) {
    // The length test avoids a division by zero, so callers can check for a missing direction with
    // sqrMagnitude() > 0.
    const Vector3 flat = LaunchMath::Flat(v);
    const float length = flat.magnitude();
    return length > 1e-6f ? flat / length : Vector3::zero();
}

// A game without a turn manager counts as the local player's turn, so the checks below don't block
// it.
bool LocalTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

// Looks in a fixed order: the rig's own selector, then the game's selector, then a club among the
// rig's children. A bot skips the game's selector. The result can be null, so callers test it.
Club* SelectedClub(const PlayerSetter& rig) {
    if (rig.clubSelector) {
        return rig.clubSelector->GetSelectedClub();
    }
    GolfManager* gm = GolfManager::instance();
    if (!rig.isBot && gm != nullptr && gm->clubSelector) {
        return gm->clubSelector->GetSelectedClub();
    }
    return rig.gameObject().GetComponentInChildren<Club>();
}

void CheckGuardian(const engine::Ref<engine::SceneObject>& guardian) {
    if (!guardian) {
        return;
    }
    if (auto* detect = guardian->GetComponent<DetectGuardianSystem>()) {
        detect->CheckBall();
    }
}

}  // namespace

// A bot is measured from its rig even if headCamera is set; a human rig without a headset falls
// back to the same transform.
engine::Transform& PlayerSetter::Head() const {
    return !isBot && headCamera ? headCamera->transform() : transform();
}

// The flag keeps a second Start from subscribing again, which would run each handler twice per
// event. The callbacks capture a Ref instead of the bare pointer and do nothing when it yields
// null.
void PlayerSetter::Start() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    engine::Ref<PlayerSetter> self(this);
    VREvents::AddOnFocusAcquired([self] {
        if (PlayerSetter* rig = self.get()) {
            rig->OnFocusAcquired();
        }
    });
    VREvents::AddOnFocusLost([self] {
        if (PlayerSetter* rig = self.get()) {
            rig->OnFocusLost();
        }
    });
    VREvents::AddOnRecenter([self] {
        if (PlayerSetter* rig = self.get()) {
            rig->OnRecenteredPose();
        }
    });
}

// OnRecenteredPose only raises the flag and the move happens here, so several recenter events
// between two calls cause one move. The flag is cleared before the checks: a recenter in the main
// menu or during another player's turn is dropped, not kept for later.
void PlayerSetter::LateUpdate() {
    if (!isRecentering) {
        return;
    }
    isRecentering = false;
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu() || isBot || !LocalTurn()) {
        return;
    }
    // A failed placement is logged and goes no further, so it can't break out of the frame update.
    try {
        SetServeZonePosition(true, nullptr);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed recenter: ") + e.what());
    }
}

// Counterpart of OnFocusLost. The club stays disarmed while the game is paused or once the ball
// has been hit; otherwise it comes back after the re-arm delay, not at once.
void PlayerSetter::OnFocusAcquired() {
    GolfManager* gm = GolfManager::instance();
    if (engine::Application::isEditor() || isBot || gm == nullptr || gm->IsMainMenu() ||
        gm->paused || (gm->ball && gm->ball->IsHit())) {
        return;
    }
    ScheduleReArm();
}

// Disarms the club so that it can't strike while the application has no focus. Unlike
// OnFocusAcquired this has no pause or hit test, so the club is disarmed in those states too.
void PlayerSetter::OnFocusLost() {
    GolfManager* gm = GolfManager::instance();
    if (engine::Application::isEditor() || isBot || gm == nullptr || gm->IsMainMenu()) {
        return;
    }
    if (Club* club = SelectedClub(*this)) {
        club->enableHit = false;
    }
}

// The limiter is initialized first because Restart leads to UpdatePosition, which already calls
// it.
void PlayerSetter::Initialize() {
    if (limiter) {
        limiter->Initialize();
    }
    firstWaitPosition = true;
    waiting = false;
    waitSpot = -1;
    Restart();
}

// Takes the current pose as the new initial one. SetPosition calls this as well, so the initial
// pose follows every move made through it.
void PlayerSetter::Restart() {
    initialPosition = transform().position();
    initialRotation = transform().rotation();
    UpdatePosition();
}

// To be called after the transform has changed: the flag choice in UpdateFlagLOD depends on the
// surface below the headset's new place.
void PlayerSetter::UpdatePosition() {
    if (limiter) {
        limiter->SetOverTerrain();
    }
    UpdateFlagLOD();
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->courseMap && gm->courseMap->scaler && !isBot) {
        gm->courseMap->scaler->Zoom();
    }
}

// The cross product with the up vector gives the facing across the line of play. With the ball at
// (0,0,0) and the target at (0,0,10), the direction is (0,0,1) and the result (1,0,0).
Vector3 PlayerSetter::GetReadyDirectionToTarget(const Vector3& ball, const Vector3& target) {
    return Vector3::Cross(Vector3::up(), FlatDirection(target - ball));
}

// Computes a stance without moving the rig, but does record the ball in validBallPosition.
// Example: ball (0,0,0), target (0,0,10) and ballDistance 0.5 give d = (1,0,0), so the rig stands
// at (-0.5,0,0) and faces the ball. For a left-handed player d becomes (-1,0,0) and the rig stands
// at (0.5,0,0), on the other side of the line.
void PlayerSetter::GetPositionByBallVector(const Vector3& ball, Vector3& position,
                                           Quaternion& rotation, bool applyBallDistance,
                                           bool ignoreLeftHanded) {
    GolfManager* gm = GolfManager::instance();
    engine::SceneObject* target = gm != nullptr ? gm->GetHoleOrTargetPoint() : nullptr;
    Vector3 d = target != nullptr ? GetReadyDirectionToTarget(ball, target->transform().position())
                                  : LaunchMath::Flat(transform().forward()).normalized();
    validBallPosition = ball;
    if (!ignoreLeftHanded && !isBot && LeftHanded::IsLeftHanded(false)) {
        d = -d;
    }
    // Without a direction (the ball on the target) the rig keeps its facing.
    if (d.sqrMagnitude() < 1e-8f) {
        d = FlatDirection(transform().forward());
    }
    // A forward that points straight up or down also flattens to zero. The rotation is then left
    // alone, and since d is zero the position is the ball's own.
    rotation = d.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(d, Vector3::up())
                                       : transform().rotation();
    position = applyBallDistance ? ball - d * ballDistance : ball;
}

// Moves the rig in one step and ends any waiting state. In both branches onFinished runs before
// this method returns, with the final pose already set.
void PlayerSetter::SetPositionByBallVector(const Vector3& ball,
                                           const std::function<void()>& onFinished) {
    Vector3 position;
    Quaternion rotation;
    GetPositionByBallVector(ball, position, rotation, true, false);
    waiting = false;
    waitSpot = -1;
    if (!isBot) {
        transform().SetRotation(rotation);
        transform().SetPosition(position);
        // Callers that wait on the move continue at once: a human rig is there already.
        if (onFinished) {
            onFinished();
        }
        return;
    }
    // The bot's club is disarmed before the rig moves, so the jump can't count as a strike. ReArm
    // doesn't set enableHit for a bot, so it has to be enabled elsewhere.
    if (Club* club = SelectedClub(*this)) {
        club->enableHit = false;
    }
    if (!limiter) {
        limiter = gameObject().GetComponent<PlayerLimiter>();
    }
    if (limiter) {
        // The limiter is enabled just for the move. SetOverTerrain is called directly afterwards,
        // once the rig has its final position.
        limiter->SetEnabled(true);
    }
    transform().SetRotation(rotation);
    transform().SetPosition(position);
    if (limiter) {
        limiter->SetEnabled(false);
        limiter->SetOverTerrain();
    }
    if (onFinished) {
        onFinished();
    }
}

void PlayerSetter::SetPositionByBallStop(const BallStateBase& ball,
                                         const std::function<void()>& onFinished) {
    SetPositionByBallVector(ball.transform().position(), onFinished);
}

// Must run at the hit, while rig and ball still stand as they did for the stroke. Outside the
// local player's turn it keeps the earlier stance.
void PlayerSetter::SetBallInitial() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !LocalTurn()) {
        return;
    }
    // Putters use a fixed distance of 0.22. Other clubs keep the player's own horizontal distance
    // from headset to ball, capped at 0.85: 0.6 stays 0.6, and 1.2 becomes 0.85.
    if (gm->clubType == ClubType::Putt || gm->clubType == ClubType::ClassicPutt) {
        ballDistance = kPutterBallDistance;
    } else if (gm->ball) {
        const float distance =
            LaunchMath::Flat(gm->ball->transform().position() - Head().position()).magnitude();
        ballDistance = std::min(distance, kMaxBallDistance);
    }
    // Player pose and ball position are stored together because SetPositionByBallStart works with
    // the offset between them; updating one alone would shift the next stance.
    hitPlayerPosition = transform().position();
    hitPlayerRotation = transform().rotation();
    hitPlayerForward = transform().forward();
    hitBallPosition = gm->ball ? gm->ball->GetHitPosition() : Vector3::zero();
    hasHitPose_ = true;
}

// Shifts the stored stance by the ball's travel, then turns it about the ball by the change of
// direction to the hole. Example with the hole at the origin: the ball was hit at (0,0,-10) with
// the rig at (-0.5,0,-10) and now lies at (-10,0,0). The shift gives (-10.5,0,0), the angle is 90,
// and the turn puts the rig at (-10,0,0.5), again beside the ball with the hole on the same side.
void PlayerSetter::SetPositionByBallStart(const BallStateBase& ball) {
    // Without a stance of this session (a resumed game, another player's hit) the rig addresses
    // the ball afresh instead of jumping to an unset pose.
    if (!hasHitPose_) {
        SetPositionByBallStop(ball, nullptr);
        return;
    }
    GolfManager* gm = GolfManager::instance();
    engine::SceneObject* target = gm != nullptr ? gm->GetHoleOrTargetPoint() : nullptr;
    const Vector3 now = ball.transform().position();
    float angle = 0.0f;
    if (target != nullptr) {
        const Vector3 hole = target->transform().position();
        const Vector3 from = FlatDirection(hitBallPosition - hole);
        const Vector3 to = FlatDirection(now - hole);
        // If the ball was hit from the hole's position or lies on it now, one direction is zero
        // and no angle exists; the stance is then only shifted.
        if (from.sqrMagnitude() > 0.0f && to.sqrMagnitude() > 0.0f) {
            angle = Vector3::SignedAngle(from, to, Vector3::up());
        }
    }
    // Only x and z follow the ball; the height is that of the stored stance.
    transform().SetPosition(Vector3(now.x - hitBallPosition.x + hitPlayerPosition.x,
                                    hitPlayerPosition.y,
                                    now.z - hitBallPosition.z + hitPlayerPosition.z));
    // The stored rotation must be set before RotateAround, which turns both position and facing.
    // In the other order the turn of the facing would be overwritten.
    transform().SetRotation(hitPlayerRotation);
    transform().RotateAround(Vector3(now.x, 0.0f, now.z), Vector3::up(), angle);
    validBallPosition = now;
    waiting = false;
    waitSpot = -1;
}

void PlayerSetter::SetReadyPosition(bool setPanel, const std::function<void()>& onFinished,
                                    bool transportOnly) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    BallState& ball = *gm->ball;
    TurnManager* tm = TurnManager::instance();
    // The order of the cases matters. A bot always addresses the ball; a waiting ball sends the
    // rig to the serve zone; a ball without a valid hit position is addressed afresh; the first
    // turn of a classic game starts at the serve zone. Only what remains carries the stored stance
    // over.
    if (isBot) {
        SetPositionByBallStop(ball, onFinished);
    } else if (ball.IsWait()) {
        SetServeZonePosition(nullptr);
    } else if (!ball.HitPositionIsValid()) {
        SetPositionByBallStop(ball, nullptr);
    } else if (gm->IsClassic() && tm != nullptr && tm->IsFirstTurn()) {
        SetServeZonePosition(nullptr);
    } else {
        SetPositionByBallStart(ball);
    }
    UpdatePosition();
    if (setPanel && panelSetter) {
        panelSetter->SetPanel(false, true);
    }
    // The serve zone turns to the address direction taken at the ball. That direction is zero when
    // the ball lies on the target, and LookRotation needs a real one, so the zone then keeps its
    // rotation.
    if (gm->serveZone) {
        gm->serveZone->SetBallPosition();
        const Vector3 forward = GetForward(true);
        if (forward.sqrMagnitude() > 0.0f) {
            gm->serveZone->SetRotation(Quaternion::LookRotation(forward, Vector3::up()));
        }
    }
    // A transport-only call leaves out the guardian check and the disarming and re-arming of the
    // club.
    if (transportOnly) {
        return;
    }
    CheckGuardian(guardianSystem);
    if (!isBot) {
        OnPositionUpdate();
    }
}

void PlayerSetter::SetServeZonePosition(bool setPanel, const std::function<void()>& onFinished) {
    SetServeZonePosition(onFinished);
    if (setPanel && panelSetter) {
        panelSetter->SetPanel(false, true);
    }
}

// The serve zone's position stands in for the ball. Without a zone the rig stays put, but the
// callback still runs so that the caller can go on.
void PlayerSetter::SetServeZonePosition(const std::function<void()>& onFinished) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->serveZone) {
        SetPositionByBallVector(gm->serveZone->transform().position(), onFinished);
    } else if (onFinished) {
        onFinished();
    }
}

// Horizontal offset from the rig's origin to the point over the player's feet, since the player
// can stand away from that origin. Outside the editor, a headset at x 2.3, z 1.0 facing +z over a
// rig at x 2.0, z 0.5 gives (0.3, 0, 0.36), because the point lies 0.14 behind the eyes.
Vector3 PlayerSetter::GetLocalPosition() const {
    if (isBot || !headCamera) {
        return Vector3::zero();
    }
    const engine::Transform& head = headCamera->transform();
    Vector3 point = head.position();
    if (!engine::Application::isEditor()) {
        point -= FlatDirection(head.forward()) * kHeadsetBack;
    }
    const Vector3 rig = transform().position();
    return Vector3(point.x - rig.x, 0.0f, point.z - rig.z);
}

// Subtracting the offset puts the player, not the rig's origin, on the spot: with an offset of
// (0.3, 0, 0.36), a request for (10,0,10) places the rig at (9.7,0,9.64). The offset has no
// height, so y is taken as given.
void PlayerSetter::SetPosition(const Vector3& position) {
    transform().SetPosition(position - GetLocalPosition());
    UpdatePosition();
    Restart();
    OnPositionUpdate();
}

Vector3 PlayerSetter::GetForward(bool readyPosition) const {
    GolfManager* gm = GolfManager::instance();
    return GetForward(readyPosition && gm != nullptr && gm->ball ? gm->ball->transform().position()
                                                                 : Head().position());
}

Vector3 PlayerSetter::GetForward(const Vector3& at) const {
    GolfManager* gm = GolfManager::instance();
    engine::SceneObject* hole = gm != nullptr ? gm->GetHoleOrTargetPoint() : nullptr;
    if (hole == nullptr) {
        return transform().forward();
    }
    // This is zero when `at` lies on the hole, and there is no fallback as in
    // GetPositionByBallVector, so callers must test it before building a rotation.
    Vector3 f = GetReadyDirectionToTarget(at, hole->transform().position());
    if (!isBot && LeftHanded::IsLeftHanded(false)) {
        f = -f;
    }
    return f;
}

// Inverse of the stance computed with ballDistance: it gives the ball's place as long as neither
// the pose nor the distance has changed since.
Vector3 PlayerSetter::GetBallFrontPosition() const {
    return transform().position() + transform().forward() * ballDistance;
}

// Only the first collider below the headset within grassMask decides; a surface lying beneath
// another one is not seen.
bool PlayerSetter::IsAt(std::string_view zoneTag) const {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(Head().position(), Vector3::down(), hit,
                                    engine::Mathf::Infinity, grassMask) &&
           hit.collider != nullptr && hit.collider->gameObject().CompareTag(zoneTag);
}

// Standing on a solid obstacle or having no active ball returns kNoBall, a huge value, so that a
// minimum-distance test such as the one in PlayerTeleport passes.
float PlayerSetter::GetDistanceToBall() const {
    GolfManager* gm = GolfManager::instance();
    if (IsAtSolidObstacle() || gm == nullptr || !gm->ball ||
        !gm->ball->gameObject().activeInHierarchy()) {
        return kNoBall;
    }
    return LaunchMath::Flat(gm->ball->transform().position() - Head().position()).magnitude();
}

void PlayerSetter::ScheduleReArm() {
    // Several pending re-arms are allowed: each one arms the club again.
    engine::Ref<PlayerSetter> self(this);
    Invoke("ReArm", kReArmDelay, [self] {
        if (PlayerSetter* rig = self.get()) {
            rig->ReArm();
        }
    });
}

// The club is looked up when the delay ends, so one chosen in the meantime is the one armed.
// Initialize comes before enableHit, so no strike is accepted before the club is reset.
void PlayerSetter::ReArm() {
    Club* club = SelectedClub(*this);
    if (club == nullptr) {
        return;
    }
    club->Initialize();
    if (!isBot) {
        club->enableHit = true;
    }
}

void PlayerSetter::OnPositionUpdate() {
    // The club in hand jumps with the rig: it must not strike the ball on the way, so it waits
    // out the move and takes its history afresh a second later.
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsClassic()) {
        if (auto* logic = gm->GetGameLogic<GameLogicGC>()) {
            logic->UpdateInventory(false);
        }
    }
    if (Club* club = SelectedClub(*this)) {
        club->enableHit = false;
    }
    ScheduleReArm();
}

void PlayerSetter::SetWaitPosition(int playerId) {
    GolfManager* gm = GolfManager::instance();
    // The waiting state is set before the checks, so a seat without a spot still counts as waiting
    // although the rig doesn't move.
    firstWaitPosition = false;
    waiting = true;
    waitSpot = playerId;
    if (gm == nullptr || !gm->playerOffset || playerId < 0) {
        return;
    }
    const auto& spots = gm->playerOffset->onlinePlayers;
    if (static_cast<std::size_t>(playerId) >= spots.size() ||
        !spots[static_cast<std::size_t>(playerId)]) {
        return;
    }
    const engine::Transform& spot = *spots[static_cast<std::size_t>(playerId)];
    SetPosition(spot.position());
    waiting = true;
    waitSpot = playerId;
    // In a classic game the facing comes from the object two levels above the spot, if there is
    // one; otherwise the spot's own rotation applies.
    if (gm->IsClassic() && spot.parent() != nullptr && spot.parent()->parent() != nullptr) {
        transform().SetRotation(spot.parent()->parent()->rotation());
    } else {
        transform().SetRotation(spot.rotation());
    }
}

// The offset is relative to the spot's parent. A zero vector is also the answer for a seat without
// a spot.
Vector3 PlayerSetter::GetWaitOffset(int playerId) const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->playerOffset || playerId < 0 ||
        static_cast<std::size_t>(playerId) >= gm->playerOffset->onlinePlayers.size() ||
        !gm->playerOffset->onlinePlayers[static_cast<std::size_t>(playerId)]) {
        return Vector3::zero();
    }
    return gm->playerOffset->onlinePlayers[static_cast<std::size_t>(playerId)]->localPosition();
}

void PlayerSetter::SetWaitPositionToBall(int playerId, const Vector3& target) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsZELK() || gm->IsDrivingRange()) {
        SetWaitPosition(playerId);
        return;
    }
    // The rig is first put on the target itself, without ball distance or left-handed reversal. It
    // then serves as the coordinate frame for the spot below, so the same seat lands in the same
    // place for either hand.
    Vector3 position;
    Quaternion rotation;
    GetPositionByBallVector(target, position, rotation, false, true);
    transform().SetPositionAndRotation(position, rotation);
    const auto* spots = gm->playerOffset ? &gm->playerOffset->onlinePlayers : nullptr;
    if (spots != nullptr && playerId >= 0 && static_cast<std::size_t>(playerId) < spots->size() &&
        (*spots)[static_cast<std::size_t>(playerId)]) {
        const engine::Transform& spot = *(*spots)[static_cast<std::size_t>(playerId)];
        Vector3 point = target;
        if (const engine::Transform* parent = spot.parent()) {
            // Rebuilds the spot's place relative to the ball from its parent's yaw, x scale and
            // local position, ignoring the parent's tilt. With yaw 90, scale 2, spot (0,0,1) and
            // parent (0,0,-1), the turned offset is (1,0,0) and the point (2,0,-1) in the rig's
            // frame.
            const Quaternion yaw = Quaternion::Euler(0.0f, parent->localEulerAngles().y, 0.0f);
            const Vector3 offset = yaw * spot.localPosition();
            point = transform().TransformPoint(offset * parent->localScale().x +
                                               parent->localPosition());
        } else {
            point = transform().TransformPoint(spot.localPosition());
        }
        SetPosition(point);
    }
    firstWaitPosition = false;
    waiting = true;
    waitSpot = playerId;
    if (!isBot) {
        // The reversal left out above is made up here as a half turn on the spot, after the
        // position is final.
        if (LeftHanded::IsLeftHanded(false)) {
            transform().RotateAround(transform().position(), Vector3::up(), 180.0f);
        }
        if (guardianSystem) {
            guardianSystem->SetActive(false);
        }
        if (panelSetter) {
            panelSetter->SetPanel(false, target);
        }
    }
}

void PlayerSetter::SetNextHolePosition(bool setPanel, const std::function<void()>& onFinished) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr) {
        if (gm->ball) {
            gm->ball->DisableObject();
        }
        if (gm->IsMiniGolf()) {
            if (auto* mg = gm->GetGameLogic<GameLogicMG>(); mg != nullptr) {
                if (engine::SceneObject* course = mg->GetCurrentCourse()) {
                    SetPositionByBallVector(course->transform().position(), nullptr);
                }
            }
        } else if (gm->IsPuttingGreen()) {
            auto* pg = gm->GetGameLogic<GameLogicPG>();
            PGHoleManager* holes = pg != nullptr ? pg->holeManager.get() : nullptr;
            if (holes == nullptr) {
                return;
            }
            // The start is the hole the ball lies at, or the previous hole when there is no ball
            // or no such hole.
            const Hole* hole = gm->ball ? holes->GetHole(gm->ball->GetHoleIdAtPosition()) : nullptr;
            if (hole == nullptr) {
                hole = holes->GetPreviousHole();
            }
            const Hole* current = holes->GetCurrentHole();
            // Before any hole exists the rig stays where it is.
            if (hole == nullptr || current == nullptr) {
                return;
            }
            const Vector3 from = hole->transform().position();
            const Vector3 toward = current->transform().position() - from;
            const Vector3 step =
                toward.magnitude() > 1e-6f ? toward.normalized() * kNextHoleDistance : toward;
            SetPositionByBallVector(from + step, nullptr);
        }
        if (setPanel && panelSetter) {
            panelSetter->SetPanel(false, true);
        }
        UpdatePosition();
    }
    // The placements above get no callback, so that it runs once, after the panel and the position
    // updates.
    if (onFinished) {
        onFinished();
    }
}

// Sets no transform itself: the return to the shot pose is left to PlayerOffset. UpdatePosition
// follows so that the flag matches the place reached.
void PlayerSetter::BackToInitial() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->serveZone) {
        gm->serveZone->EnableInitial();
    }
    if (gm != nullptr && gm->playerOffset) {
        gm->playerOffset->SetShotPosition();
    }
    waiting = false;
    waitSpot = -1;
    UpdatePosition();
    CheckGuardian(guardianSystem);
}

void PlayerSetter::UpdateFlagLOD() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || isBot || !gm->IsClassic() || !gm->hole) {
        return;
    }
    Hole* hole = gm->hole->GetComponent<Hole>();
    if (hole == nullptr) {
        return;
    }
    // The tee is tested first and selects flag 2; on the green it is 0, anywhere else 1.
    if (IsAtTee()) {
        hole->SelectFlag(2);
    } else {
        hole->SelectFlag(IsAtGreen() ? 0 : 1);
    }
}

// The difference is not wrapped: a headset at 10 and a rig at 350 give -340, the same turn as 20.
float PlayerSetter::GetLocalYaw() const {
    if (isBot) {
        return 0.0f;
    }
    return Head().eulerAngles().y - transform().eulerAngles().y;
}

void PlayerSetter::UpdateValidBallPosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball) {
        validBallPosition = gm->ball->transform().position();
    }
}

// Only makes the object active again; its position and state are not touched here.
void PlayerSetter::ReenableBall() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball) {
        gm->ball->gameObject().SetActive(true);
    }
}

}  // namespace Tarsel
