/*
 * Runs the correctors around one shared landing prediction. At a hit the ball's expected landing
 * is copied and probed with a downward ray; the correctors then judge the cached hit through
 * BadPrediction and PredictedAt. A corrector may move the ball's landing, so the prediction has to
 * be refreshed before the next one reads it. Stopping and waiting concern the putt corrector
 * alone.
 */
#include "shot/DDAManager.h"

#include "course/ColliderHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/DebugDDA.h"
#include "shot/DirectionDDA.h"
#include "shot/ForceDDA.h"
#include "shot/PuttDDA.h"

namespace Tarsel {

using engine::Vector3;

void DDAManager::Initialize() {
    // Clearing first keeps a repeated call from listing the same points twice.
    returnPoints.clear();
    for (engine::SceneObject* point : engine::SceneObject::FindGameObjectsWithTag("returnPoint")) {
        returnPoints.emplace_back(point);
    }
}

bool DDAManager::LocalTurn() const {
    TurnManager* tm = TurnManager::instance();
    // Without a turn manager the turn counts as local.
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

void DDAManager::UpdatePositionToFall() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball) {
        positionToFall_ = gm->ball->positionToFall;
    }
    // The old hit is dropped so that a miss leaves no stale collider. The ray starts 10 above the
    // landing and is 50 long, so it finds surfaces down to 40 below it.
    rayHit = engine::RaycastHit{};
    rayHitted = engine::Physics::Raycast(positionToFall_ + Vector3::up() * kPredictionRayHeight,
                                         Vector3::down(), rayHit, kPredictionRayLength, testMask);
    debugPredictedPosition = positionToFall_;
}

void DDAManager::OnClubHit() {
    if (!enableDDA || !LocalTurn()) {
        return;
    }
    UpdatePositionToFall();
    if (enableForceDDA && forceDDA && forceDDA->CheckConditions()) {
        forceDDA->OnClubHit();
        // The force corrector may have changed the landing; without this second probe the
        // direction corrector would judge the outdated one.
        UpdatePositionToFall();
        ShowLevels();
    }
    if (enableDirectionDDA && directionDDA && directionDDA->CheckConditions()) {
        directionDDA->OnClubHit();
        UpdatePositionToFall();
        ShowLevels();
    }
    if (enablePuttDDA && puttDDA && puttDDA->CheckConditions()) {
        puttDDA->OnClubHit();
    }
    debugNewPosition = positionToFall_;
}

void DDAManager::OnStopBall() {
    if (enableDDA && LocalTurn() && enablePuttDDA && puttDDA && puttDDA->CheckConditions()) {
        puttDDA->OnStopBall();
        ShowLevels();
    }
}

void DDAManager::OnWaitBall() {
    if (enableDDA && LocalTurn() && enablePuttDDA && puttDDA && puttDDA->CheckConditions()) {
        puttDDA->OnWaitBall();
    }
}

bool DDAManager::IsBadTag(const std::string& tag) {
    // An empty tag is what a missed ray yields, so finding no surface counts as bad.
    return tag.empty() || tag == "bunker" || tag == "water" || tag == "Untagged";
}

bool DDAManager::BadPrediction() const {
    return !rayHitted || IsBadTag(GetPredictedTag());
}

std::string DDAManager::GetPredictedTag() const {
    return rayHitted && rayHit.collider != nullptr ? rayHit.collider->gameObject().tag()
                                                   : std::string();
}

bool DDAManager::PredictedAt(const std::string& tag) const {
    return rayHitted && rayHit.collider != nullptr && rayHit.collider->gameObject().tag() == tag;
}

// Two separate rays are cast because the surface tag and the terrain can lie on different layers.
// The tag may therefore be filled even when the result is false. Both rays cover 100 above to 100
// below the point.
bool DDAManager::TestPoint(const Vector3& point, Vector3& terrainPoint, std::string& tag) const {
    const Vector3 from = point + Vector3::up() * kTestRayHeight;
    engine::RaycastHit hit;
    tag.clear();
    if (engine::Physics::Raycast(from, Vector3::down(), hit, kTestRayLength, testMask) &&
        hit.collider != nullptr) {
        tag = hit.collider->gameObject().tag();
    }
    if (engine::Physics::Raycast(from, Vector3::down(), hit, kTestRayLength, terrainMask)) {
        terrainPoint = hit.point;
        return true;
    }
    terrainPoint = Vector3::zero();
    return false;
}

void DDAManager::ShowLevels() {
    if (!debug) {
        return;
    }
    if (forceDDA) {
        // The panel gets the stored level, before any override or handicap scaling.
        debug->DebugForceLevel(forceDDA->ddaLevel());
    }
    if (directionDDA) {
        debug->DebugDirectionLevel(directionDDA->ddaLevel());
    }
    if (puttDDA) {
        debug->DebugPuttLevel(puttDDA->ddaLevel());
    }
}

Vector3 DDAManager::GetDesiredTarget() const {
    if (returnPoints.empty()) {
        // With no return points the target equals the landing itself, which leaves the direction
        // corrector no angle to turn.
        return positionToFall_;
    }
    return ColliderHelper::GetClosestPoint(returnPoints, positionToFall_);
}

}  // namespace Tarsel
