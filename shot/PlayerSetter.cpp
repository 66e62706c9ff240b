#include "shot/PlayerSetter.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "round/GameInfo.h"
#include "round/GameLogicMG.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubType.h"
#include "shot/LeftHanded.h"
#include "shot/PlayerOffset.h"
#include "shot/ServeZone.h"

namespace Tarsel {

void PlayerSetter::StoreShotPose(const engine::Vector3& position,
                                 const engine::Quaternion& rotation) {
    shotPosition = position;
    shotRotation = rotation;
}

void PlayerSetter::AddressBall(const engine::Vector3& ballPosition) {
    // The rig stands `ballDistance` behind and to the side of the ball, facing along its forward.
    const engine::Vector3 side = transform().right() * ballDistance;
    transform().SetPosition(ballPosition - side);
    waiting = false;
    waitSpot = -1;
}

void PlayerSetter::BackToInitial() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->serveZone) {
        gm->serveZone->transform().SetPosition(gm->serveZone->initialPosition());
    }
    transform().SetPositionAndRotation(shotPosition, shotRotation);
    waiting = false;
    waitSpot = -1;
}

void PlayerSetter::Initialize() {
    waiting = false;
    waitSpot = -1;
}

bool PlayerSetter::IsAtGreen() const {
    const engine::Transform& head = headCamera ? headCamera->transform() : transform();
    engine::RaycastHit hit;
    return engine::Physics::Raycast(head.position(), engine::Vector3::down(), hit,
                                    engine::Mathf::Infinity, grassMask) &&
           hit.collider != nullptr && hit.collider->gameObject().CompareTag("green");
}

void PlayerSetter::SetBallInitial() {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || (tm != nullptr && !tm->IsLocalPlayerTurn())) {
        return;
    }
    if (gm->clubType == ClubType::Putt || gm->clubType == ClubType::ClassicPutt) {
        ballDistance = kPutterBallDistance;
    } else if (gm->ball) {
        engine::Vector3 d = gm->ball->transform().position() - transform().position();
        d.y = 0.0f;
        ballDistance = std::min(d.magnitude(), kMaxBallDistance);
    }
    StoreShotPose(transform().position(), transform().rotation());
}

void PlayerSetter::SetNextHolePosition(bool, const std::function<void()>& onFinished) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr) {
        if (gm->ball) {
            gm->ball->gameObject().SetActive(false);
        }
        if (auto* mg = gm->GetGameLogic<GameLogicMG>(); mg != nullptr) {
            if (engine::SceneObject* course = mg->GetCurrentCourse()) {
                AddressBall(course->transform().position());
            }
        } else if (gm->hole) {
            AddressBall(gm->hole->transform().position());
        }
    }
    if (onFinished) {
        onFinished();
    }
}

void PlayerSetter::OnPositionUpdate() {
    // The club in hand jumps with the rig: it must not strike the ball on the way, so it waits
    // out the move and takes its history afresh a second later.
    Club* club = gameObject().GetComponentInChildren<Club>();
    if (club == nullptr) {
        return;
    }
    club->enableHit = false;
    CancelInvoke("ReArm");
    engine::Ref<Club> held(club);
    Invoke("ReArm", 1.0f, [held] {
        if (Club* armed = held.get()) {
            armed->Initialize();
            armed->enableHit = true;
        }
    });
}

void PlayerSetter::SetReadyPosition(bool, const std::function<void()>& onFinished,
                                    bool transportOnly) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball) {
        const bool waitingBall = gm->ball->IsWait();
        if (waitingBall && gm->serveZone) {
            AddressBall(gm->serveZone->transform().position());
        } else {
            AddressBall(gm->ball->transform().position());
            if (gm->serveZone) {
                gm->serveZone->transform().SetPosition(gm->ball->transform().position());
            }
        }
    }
    if (!transportOnly) {
        OnPositionUpdate();
    }
    if (onFinished) {
        onFinished();
    }
}

void PlayerSetter::SetServeZonePosition(const std::function<void()>& onFinished) {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->serveZone) {
        AddressBall(gm->serveZone->transform().position());
    }
    if (onFinished) {
        onFinished();
    }
}

void PlayerSetter::SetWaitPosition(int playerId) {
    GolfManager* gm = GolfManager::instance();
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
    transform().SetPositionAndRotation(spot.position(), spot.rotation());
}

void PlayerSetter::SetWaitPositionToBall(int playerId, const engine::Vector3&) {
    SetWaitPosition(playerId);
}

engine::Vector3 PlayerSetter::GetForward(bool readyPosition) const {
    GolfManager* gm = GolfManager::instance();
    engine::Vector3 point = transform().position();
    if (readyPosition && gm != nullptr && gm->ball) {
        point = gm->ball->transform().position();
    } else if (headCamera) {
        point = headCamera->transform().position();
    }
    return GetForward(point);
}

engine::Vector3 PlayerSetter::GetForward(const engine::Vector3& target) const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->hole) {
        return transform().forward();
    }
    engine::Vector3 toHole = gm->hole->transform().position() - target;
    toHole.y = 0.0f;
    const engine::Vector3 forward =
        engine::Vector3::Cross(engine::Vector3::up(), toHole.normalized());
    return LeftHanded::IsLeftHanded() ? -forward : forward;
}

}  // namespace Tarsel
