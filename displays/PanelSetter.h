#pragma once

#include <cstdint>
#include <vector>

#include "course/ObstacleClearer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Tarsel {

class ObjectSelector;

// Stands the play panel's carrier on the ground beside the player, facing along the line of play,
// each time the player is placed; the foot of the panel neither sinks into a slope nor floats.
class PanelSetter : public engine::Component {
public:
    float panelDistance = 13.7f;
    float minDistance = 5.0f;
    std::int32_t heightTestPrecision = 10;
    int safeZoneMask = 0;
    int terrainMask = 0;
    engine::Ref<engine::Transform> player;
    engine::Ref<ObjectSelector> titleSelector;
    float maxHeight = 20.0f;
    engine::Ref<engine::Collider> boxCollider;
    int obstaclesMask = 0;
    // The two ends of the segment along the panel's foot tested against the ground.
    std::vector<engine::Ref<engine::Transform>> positionTests;
    float floorSeparation = 0.5f;
    // Clears the scenery between the player and the panel each time the panel is placed.
    engine::Ref<ObstacleClearer> obstacleClearer;

    // At a target position (beside the ball on another's turn, after a change of hand).
    void SetPanel(bool setTitle, const engine::Vector3& tgtPos);
    // Under the player's view (serve zone, ready position, next hole, teleport).
    void SetPanel(bool setTitle, bool readyPosition);
    void SetPanelForward(bool setTitle, const engine::Vector3& playerForward);
    void SetPanelForward(bool setTitle, const engine::Vector3& playerForward,
                         const engine::Vector3& playerPos);
    void _setPanelForced(const engine::Vector3& playerDir, float _panelDist);
    void _setPanelForced(const engine::Vector3& playerPos, const engine::Vector3& playerDir,
                         float _panelDist);
    // The searching placement: the farthest distance whose ground lies in a safe zone.
    bool _setPanel(const engine::Vector3& playerDir);
    void setOverTerrain();

private:
    static bool PlacesItself();
    // The rig's address direction at a point or at the ready position.
    template <class At>
    engine::Vector3 AddressForward(const At& at) const;
    engine::Vector3 ViewPosition() const;
    bool GroundBelow(const engine::Vector3& point, int mask, float& distance,
                     engine::Vector3& hit) const;
    void PlaceAt(const engine::Vector3& hit, const engine::Vector3& dir, float d);
};

}  // namespace Tarsel
