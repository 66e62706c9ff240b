#include "shot/BallState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallStopper.h"
#include "shot/ClubType.h"

namespace Tarsel {

namespace {

bool HasLocalControl() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->HasLocalControl();
}

bool InMainMenu() {
    GolfManager* gm = GolfManager::instance();
    return gm == nullptr || gm->IsMainMenu();
}

}  // namespace

float BallState::GetDistanceHole(bool) const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->hole) {
        return -1.0f;
    }
    const engine::Vector3 hole = gm->hole->transform().position();
    const engine::Vector3 ball = transform().position();
    const float dx = hole.x - ball.x;
    const float dz = hole.z - ball.z;
    return std::max(std::sqrt(dx * dx + dz * dz) - kCupRadius, 0.0f);
}

float BallState::GetDistanceLine() const {
    // The target line is found by physics rays across the shot; a scene without one answers -1.
    return -1.0f;
}

float BallState::GetDistanceOrigin(bool) const {
    return engine::Vector3::Distance(data.hitPosition, transform().position());
}

void BallState::Initialize() {
    data.hitPositionIsValid = false;
    data.touchingGround = false;
    data.atPond = false;
    data.atGreen = false;
    data.atRough2 = false;
    data.atRough3 = false;
    data.atBunker = false;
    data.outOfCourse = false;
    data.outOfScene = false;
    data.atGrass = true;
    SetStateWait();
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->clubType == ClubType::Putt) {
        InitializePutt(false);
    }
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        stopper->StopEnable();
    }
}

void BallState::InitializePutt(bool stop) {
    if (stop) {
        data.state = State::Stop;
    }
    data.atHole = false;
}

bool BallState::IsAtHole(bool forceCheck) const {
    if (!forceCheck) {
        return data.atHole;
    }
    engine::RaycastHit hit;
    const engine::Vector3 from = transform().position() + engine::Vector3::up();
    return engine::Physics::Raycast(from, engine::Vector3::down(), hit, 2.0f, ballMask) &&
           hit.collider != nullptr && hit.collider->gameObject().CompareTag("hole");
}

void BallState::OnClubHit() {
    if (data.atHole) {
        return;
    }
    data.state = State::Hit;
    data.atPond = false;
    data.touchingGround = false;
    data.atGreen = false;
    data.atRough2 = false;
    data.atRough3 = false;
    data.atBunker = false;
    data.atHoleHelper = false;
    data.atHole = false;
    data.outOfCourse = false;
    data.outOfScene = false;
    data.stopNotified = false;
    data.onTee = false;
    data.holeId = -1;
}

void BallState::OnPlaceBall() {
    data.atPond = false;
    data.touchingGround = false;
    data.atGreen = false;
    data.atRough2 = false;
    data.atRough3 = false;
    data.atBunker = false;
    data.atHoleHelper = false;
    data.atHole = false;
    data.outOfCourse = false;
    data.outOfScene = false;
    data.onTee = false;
    data.hitPositionIsValid = false;
    data.stopNotified = false;
    data.atGrass = true;
    data.holeId = -1;
    gameObject().SetActive(true);
    if (!InMainMenu()) {
        RotateBall(true);
    }
    data.state = State::Placed;
}

void BallState::RotateBall(bool rotateBasic) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsOnline() && !HasLocalControl()) {
        return;
    }
    if (rotateBasic) {
        transform().SetLocalRotation(engine::Quaternion::identity());
        transform().Rotate(engine::Vector3(0.0f, 0.0f, 90.0f), true);
    }
}

void BallState::SetPhysicsVersion(std::int32_t version) {
    BallStateBase::SetPhysicsVersion(version);
}

void BallState::SetStateStop(bool remote) {
    if (!stimpmeterMode && HasLocalControl() == remote) {
        return;
    }
    if (data.stopNotified) {
        return;
    }
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        stopper->StopEnable();
    }
    if (!stimpmeterMode && !InMainMenu()) {
        RotateBall(false);
    }
    const State previous = data.state;
    data.state = State::Stop;
    data.touchingGround = true;
    if (previous == State::Hit || remote || data.atHole) {
        NotifyStop(remote);
    }
}

void BallState::NotifyStop(bool remote) {
    if (stimpmeterMode || data.stopNotified || InMainMenu()) {
        return;
    }
    data.stopNotified = true;
    if (remote) {
        _notifyStop(true);
    } else {
        Invoke("_notifyStopCheck", 1.0f, [this] { _notifyStop(false); });
    }
}

void BallState::_notifyStop(bool) {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->OnStopBall();
    }
}

void BallState::SetStateWait() {
    data.stopNotified = false;
    gameObject().SetActive(false);
    data.state = State::Wait;
    data.atHole = false;
    data.holeId = -1;
    data.touchingGround = false;
}

std::array<bool, 5> BallState::SimulatePosition() const {
    std::array<bool, 5> lie{false, false, false, false, false};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position(), engine::Vector3::down(), hit,
                                  engine::Mathf::Infinity, grassMask) ||
        hit.collider == nullptr) {
        return lie;
    }
    const engine::SceneObject& surface = hit.collider->gameObject();
    if (surface.CompareTag("green")) {
        lie[0] = lie[1] = true;
    } else if (surface.CompareTag("rough1") || surface.CompareTag("tee")) {
        lie[1] = true;
    } else if (surface.CompareTag("rough2")) {
        lie[2] = true;
    } else if (surface.CompareTag("rough3")) {
        lie[3] = true;
    } else if (surface.CompareTag("bunker")) {
        lie[1] = lie[4] = true;
    }
    return lie;
}

void BallState::SaveHitPosition() {
    if (data.state != State::Stop) {
        return;
    }
    data.hitPosition = transform().position();
    data.hitPositionIsValid = true;
}

}  // namespace Tarsel
