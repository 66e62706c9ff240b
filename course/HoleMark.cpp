/*
 * Works out how far the ball is from the current hole and writes it on the mark's text. The
 * distance functions differ in the point they measure from, and each ends in GetBallDistanceReal,
 * which does the measuring and the change to display units. The shared state is the GolfManager
 * instance, read afresh on each call, and a missing piece gives 0 or a fallback point.
 */
#include "course/HoleMark.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/UnitSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ServeZone.h"

namespace Tarsel {

float HoleMark::GetBallDistanceReal(const engine::Vector3& position) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->hole) {
        return 0.0f;
    }
    const engine::Vector3 hole = gm->hole->transform().position();
    // Height is left out, so a slope does not lengthen the result: offsets of 3 and 4 give 5 -
    // 0.055 = 4.945. A ball inside the cup's radius would go negative and is held at 0.
    const float metres =
        std::max(std::hypot(hole.x - position.x, hole.z - position.z) - kCupRadius, 0.0f);
    return UnitSystem::FromSystemDistanceUnits(metres);
}

float HoleMark::GetLocalBallDistanceReal(bool fromServeZone) {
    GolfManager* gm = GolfManager::instance();
    // The played ball is the local player's own.
    if (gm == nullptr || !gm->ball) {
        return 0.0f;
    }
    if (gm->ball->gameObject().activeInHierarchy() && !fromServeZone) {
        return GetBallDistanceReal(gm->ball->transform().position());
    }
    if (!gm->serveZone) {
        return GetBallDistanceReal(gm->ball->transform().position());
    }
    return GetBallDistanceReal(gm->serveZone->transform().position());
}

std::int32_t HoleMark::GetLocalBallDistance(bool fromServeZone) {
    return static_cast<std::int32_t>(std::lround(GetLocalBallDistanceReal(fromServeZone)));
}

float HoleMark::GetCurrentBallDistance() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return 0.0f;
    }
    // The order matters: a struck ball is measured from its hit position, so the figure stays put
    // while the ball moves.
    if (gm->ball && gm->ball->IsHit()) {
        return GetBallDistanceReal(gm->ball->GetHitPosition());
    }
    if (gm->turnManager && gm->turnManager->IsLocalPlayerTurn()) {
        return GetLocalBallDistanceReal(false);
    }
    if (gm->ball && gm->ball->gameObject().activeInHierarchy()) {
        return GetBallDistanceReal(gm->ball->transform().position());
    }
    // With no active ball, the current player's object stands in, then the local player's.
    if (gm->turnManager) {
        engine::SceneObject* player = gm->turnManager->GetCurrentPlayerObject();
        if (player == nullptr) {
            player = gm->turnManager->GetLocalPlayerObject();
        }
        if (player != nullptr) {
            return GetBallDistanceReal(player->transform().position());
        }
    }
    return 0.0f;
}

void HoleMark::Update() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsPuttingGreen() || gm->IsMiniGolf()) {
        return;
    }
    if ((gm->IsZELK() && static_cast<int>(gm->clubType) < 2) || gm->IsDrivingRange()) {
        gameObject().SetActive(false);
        return;
    }
    if (gm->turnManager && txtDistance) {
        txtDistance->gameObject().SetActive(true);
        txtDistance->SetText(std::to_string(std::lround(GetCurrentBallDistance())));
    }
}

}  // namespace Tarsel
