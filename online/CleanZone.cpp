/*
 * Pushes a position sideways out of the line between an origin and the hole. GetOutPosition does
 * the geometry on three given points; the other methods choose the origin from the round's state
 * and pass the hole as target. When an object they need is not there, they hand the position back
 * as it came, so a caller can use the result without a check.
 */
#include "online/CleanZone.h"

#include "core/VectorUtil.h"
#include "course/Hole.h"
#include "course/PGHoleManager.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/PlayerOffset.h"

namespace Tarsel {

using engine::Vector3;

Vector3 CleanZone::GetOutPosition(const Vector3& position, const Vector3& origin,
                                  const Vector3& target) const {
    // With minDistance 3 and a line from (0,0,0) to (0,0,10), the point (1,0,5) has its nearest
    // point at (0,0,5), so away is (1,0,0) and the result (3,0,5). A point exactly 3 away already
    // counts as outside.
    const Vector3 nearest = Vantor::VectorUtil::ProjectPointLine(position, origin, target);
    const Vector3 away = position - nearest;
    // A point on the segment has no side to go to.
    if (away.magnitude() < minDistance && away.magnitude() > 0.0f) {
        return nearest + away.normalized() * minDistance;
    }
    return position;
}

Vector3 CleanZone::GetOutPositionFromServeZone(const Vector3& position) const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->playerOffset || !gm->playerOffset->serveZone || !gm->hole) {
        return position;
    }
    return GetOutPosition(position, gm->playerOffset->serveZone->position(),
                          gm->hole->transform().position());
}

Vector3 CleanZone::GetOutPositionFromPlayer(const Vector3& position) const {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    engine::SceneObject* player = tm != nullptr ? tm->GetCurrentPlayerObject() : nullptr;
    if (gm == nullptr || !gm->hole || player == nullptr) {
        return position;
    }
    return GetOutPosition(position, player->transform().position(),
                          gm->hole->transform().position());
}

Vector3 CleanZone::GetOutPositionFromHole(const Vector3& position) const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->hole) {
        return position;
    }
    const engine::Transform& hole = gm->hole->transform();
    if (gm->IsMiniGolf()) {
        const engine::Transform* course = hole.parent();
        return course != nullptr ? GetOutPosition(position, course->position(), hole.position())
                                 : position;
    }
    if (gm->IsPuttingGreen()) {
        const PGHoleManager* holes = engine::FindObjectOfType<PGHoleManager>();
        // With no manager the index is -1, so the test below returns before holes is used. Index 2
        // takes entry 1 as origin, and index 0 has no previous hole.
        const int current = holes != nullptr ? holes->GetCurrentHoleIndex() : -1;
        if (current <= 0 || current > static_cast<int>(holes->holes.size()) ||
            !holes->holes[static_cast<std::size_t>(current - 1)]) {
            return position;
        }
        return GetOutPosition(
            position, holes->holes[static_cast<std::size_t>(current - 1)]->transform().position(),
            hole.position());
    }
    return position;
}

}  // namespace Tarsel
