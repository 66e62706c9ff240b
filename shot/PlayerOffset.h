#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// A scene anchor of the player's pose, the serve-zone spot and the waiting spots by turn. It
// keeps the shot pose the rig returns to.
class PlayerOffset : public engine::Component {
public:
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::Transform> player;
    std::vector<engine::Ref<engine::Transform>> onlinePlayers;
    engine::Ref<engine::Transform> serveZone;
    engine::Ref<engine::Transform> video;
    engine::Ref<engine::SceneObject> debugCanvas;
    // The drone's tuning panel, when the build carries one.
    engine::Ref<engine::SceneObject> debugDroneCam;
    float _panelForward = 0.0f;
    bool debugMode = false;
    engine::Vector3 shotPosition;
    engine::Quaternion shotRotation = engine::Quaternion::identity();

    // Copies the other offset's pose, player pose, serve-zone point and panel, and keeps the
    // player pose as the shot pose.
    void Set(const PlayerOffset& offset);
    void SetShotPosition();
    // Puts the player at the online spawn spot of that seat (nothing for a seat without one).
    void SetSpawnPosition(int playerId);
    void ResetPanelPosition();
};

}  // namespace Tarsel
