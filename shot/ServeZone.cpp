#include "shot/ServeZone.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "round/GameLogicMG.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

std::string ServeZone::SurfaceTagBelow() const {
    engine::RaycastHit hit;
    const engine::Vector3 from = transform().position() + engine::Vector3::up() * 10.0f;
    if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                  grassMask) ||
        hit.collider == nullptr) {
        return {};
    }
    return hit.collider->gameObject().tag();
}

void ServeZone::EnableAt(const engine::Vector3& position) {
    SetPosition(position);
    enabled = true;
}

void ServeZone::EnableBallPosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball) {
        EnableAt(gm->ball->transform().position());
    }
}

void ServeZone::EnableHolePosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (gm->IsMiniGolf()) {
        if (auto* mg = gm->GetGameLogic<GameLogicMG>(); mg != nullptr) {
            if (engine::SceneObject* course = mg->GetCurrentCourse()) {
                EnableAt(course->transform().position());
            }
        }
        return;
    }
    if (gm->hole) {
        EnableAt(gm->hole->transform().position());
    } else if (gm->playerSetter) {
        EnableAt(gm->playerSetter->transform().position());
    }
}

void ServeZone::EnableLastShotPosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball && gm->ball->data.hitPositionIsValid) {
        EnableAt(gm->ball->data.hitPosition);
    }
}

void ServeZone::Hide() {
    SetVisible(false);
    if (serveMode == ServeMode::DropTheBall) {
        serveMode = ServeMode::SetTheBall;
    }
}

void ServeZone::Show() {
    SetVisible(true);
}

void ServeZone::Initialize() {
    GolfManager* gm = GolfManager::instance();
    const bool puttingPractice = gm != nullptr && gm->IsPuttingGreen() && gm->IsPractice();
    if (arrow) {
        arrow->SetActive(!puttingPractice);
    }
}

void ServeZone::SetVisible(bool visible) {
    visible_ = visible;
    if (container) {
        container->SetActive(visible);
    }
}

void ServeZone::SetModeDropTheBall() {
    serveMode = ServeMode::DropTheBall;
    Show();
    if (dropPicture) {
        dropPicture->SetActive(true);
    }
    if (setPicture) {
        setPicture->SetActive(false);
    }
}

void ServeZone::SetModeSetTheBall() {
    serveMode = ServeMode::SetTheBall;
    GolfManager* gm = GolfManager::instance();
    const bool freePractice = gm != nullptr && gm->IsPractice() &&
                              (gm->IsPuttingGreen() || gm->IsMiniGolf()) && gm->ball &&
                              !gm->ball->IsWait();
    if (!freePractice) {
        Show();
        if (setPicture) {
            setPicture->SetActive(true);
        }
    }
    if (dropPicture) {
        dropPicture->SetActive(false);
    }
}

void ServeZone::SetPosition(const engine::Vector3& position) {
    // Conforming the zone to the ground needs the terrain queries; the zone keeps the height given.
    transform().SetPosition(position);
}

}  // namespace Tarsel
