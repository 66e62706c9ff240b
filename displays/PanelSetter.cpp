/*
 * Finds the ground under a point with a downward ray and puts the carrier there, turned along a
 * given direction. SetPanel and SetPanelForward lead to _setPanelForced with a distance of 0, then
 * run the obstacle clearer; _setPanel is a separate search over shrinking distances. Both end in
 * PlaceAt, which sets the pose before setOverTerrain corrects the height. If no ray hits, the
 * former pose stays.
 */
#include "displays/PanelSetter.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "platform/ObjectSelector.h"
#include "round/GolfManager.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

bool PanelSetter::PlacesItself() {
    // The target-shot and driving-range scenes stand their panel themselves.
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && (gm->IsZELK() || gm->IsDrivingRange());
}

template <class At>
engine::Vector3 PanelSetter::AddressForward(const At& at) const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->playerSetter ? gm->playerSetter->GetForward(at)
                                             : transform().forward();
}

void PanelSetter::SetPanel(bool setTitle, const engine::Vector3& tgtPos) {
    if (!PlacesItself()) {
        SetPanelForward(setTitle, AddressForward(tgtPos), tgtPos);
    }
}

void PanelSetter::SetPanel(bool setTitle, bool readyPosition) {
    if (!PlacesItself()) {
        SetPanelForward(setTitle, AddressForward(readyPosition));
    }
}

engine::Vector3 PanelSetter::ViewPosition() const {
    engine::Vector3 position = transform().position();
    if (engine::Camera* camera = engine::Camera::main()) {
        position = camera->transform().position();
    }
    // The height comes from the player, not the head: with a player set, the camera gives only x
    // and z.
    if (player) {
        position.y = player->position().y;
    }
    return position;
}

void PanelSetter::SetPanelForward(bool setTitle, const engine::Vector3& playerForward) {
    SetPanelForward(setTitle, playerForward, ViewPosition());
}

void PanelSetter::SetPanelForward([[maybe_unused]] bool setTitle,
                                  const engine::Vector3& playerForward,
                                  const engine::Vector3& playerPos) {
    _setPanelForced(playerPos, playerForward, 0.0f);
    // The shadow plane and the title board are conformed to the ground by their own components
    // once the scene carries them.
    if (obstacleClearer) {
        obstacleClearer->CheckObstacles();
    }
}

void PanelSetter::_setPanelForced(const engine::Vector3& playerDir, float _panelDist) {
    _setPanelForced(ViewPosition(), playerDir, _panelDist);
}

bool PanelSetter::GroundBelow(const engine::Vector3& point, int mask, float& distance,
                              engine::Vector3& hit) const {
    engine::RaycastHit info;
    // The ray starts maxHeight above the point and reaches 50 below it, so ground higher than the
    // point is still met from above. On a miss both outputs stay untouched.
    const engine::Vector3 origin = point + engine::Vector3(0.0f, maxHeight, 0.0f);
    if (!engine::Physics::Raycast(origin, engine::Vector3::down(), info, maxHeight + 50.0f, mask)) {
        return false;
    }
    distance = info.distance;
    hit = info.point;
    return true;
}

void PanelSetter::PlaceAt(const engine::Vector3& hit, const engine::Vector3& dir, float d) {
    // The hit was taken d ahead; stepping back by d returns the carrier over the starting point,
    // at the ground height found ahead when dir is level.
    transform().SetPosition(hit - dir * d);
    transform().SetRotation(engine::Quaternion::LookRotation(dir, engine::Vector3::up()));
    setOverTerrain();
}

void PanelSetter::_setPanelForced(const engine::Vector3& playerPos,
                                  const engine::Vector3& playerDir, float _panelDist) {
    float distance = 0.0f;
    engine::Vector3 hit;
    if (GroundBelow(playerPos + playerDir * _panelDist, terrainMask, distance, hit)) {
        PlaceAt(hit, playerDir, _panelDist);
    }
}

bool PanelSetter::_setPanel(const engine::Vector3& playerDir) {
    if (panelDistance <= minDistance) {
        return false;
    }
    const engine::Vector3 origin = player ? player->position() : transform().position();
    // With the default distances this tries 13.7, 13.45 and so on down to 5.2; the first fit wins.
    for (float d = panelDistance; d > minDistance; d -= 0.25f) {
        float distance = 0.0f;
        engine::Vector3 hit;
        const engine::Vector3 point = origin + playerDir * d;
        // Both masks must hit, and the order matters: the second call overwrites hit, so the
        // height comes from the terrain.
        if (!GroundBelow(point, safeZoneMask, distance, hit) ||
            !GroundBelow(point, terrainMask, distance, hit)) {
            continue;
        }
        PlaceAt(hit, playerDir, d);
        return true;
    }
    return false;
}

void PanelSetter::setOverTerrain() {
    // Zero precision would divide by zero below, and a negative one would never let the loop end.
    if (positionTests.size() < 2 || !positionTests[0] || !positionTests[1] ||
        heightTestPrecision <= 0) {
        return;
    }
    const engine::Vector3 p0 = positionTests[0]->position();
    const engine::Vector3 p1 = positionTests[1]->position();
    float m = 0.0f;
    // Summed in single precision as the placement always was: with 10 steps the last sample
    // falls just short of 1, so the far end itself is never tested.
    const float step = 1.0f / static_cast<float>(heightTestPrecision);
    for (float t = 0.0f; t <= 1.0f; t += step) {
        float distance = 0.0f;
        engine::Vector3 hit;
        if (GroundBelow(p0 + (p1 - p0) * std::clamp(t, 0.0f, 1.0f), terrainMask, distance, hit)) {
            // The difference is the sample's height above the ground, negative when buried; m
            // keeps the deepest burial, or 0 if there is none.
            m = std::min(m, distance - maxHeight);
        }
    }
    engine::Vector3 position = transform().position();
    // With m = -0.75 and a separation of 0.5 the carrier rises by 0.25; with m = 0 it drops by
    // 0.5.
    position.y -= m + floorSeparation;
    transform().SetPosition(position);
}

}  // namespace Tarsel
