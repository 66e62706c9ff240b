#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// A camera that turns smoothly toward the ball, a fixed target or a pinned point.
class CameraTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> initialTarget;
    // Euler angles in degrees added to the look rotation.
    engine::Vector3 offset;
    // Share of the turn made each frame.
    float reactionSpeed = 0.5f;
    // Look level: the target at the camera's own height.
    bool fixY = false;
    bool enableTargetPos = false;
    engine::Vector3 targetPos;

    engine::Vector3 GetTargetPos() const;
    void LateUpdate() override { Look(); }

protected:
    void Look();
};

// The follow camera of the ball in flight: ahead of it and to its side on the course's camera
// rails, kept above the terrain; it frames the spot where the ball stopped until the next shot.
class CameraDynamic : public CameraTarget {
public:
    // x sideways from the ball's travel, y height above the terrain, z distance ahead.
    engine::Vector3 positionOffset;
    engine::Vector3 stopOffset;
    float distanceFactor = 0.5f;
    float cameraHeight = 0.0f;
    float minDistance = 5.0f;
    float maxDistance = 200.0f;
    engine::LayerMask terrainMask;
    float travelReactionSpeed = 0.2f;
    float stopReactionSpeed = 0.05f;
    engine::Vector3 nextPosition;
    engine::Vector3 ballDirection;
    bool ballIsSlow = true;
    std::vector<engine::Ref<engine::SceneObject>> returnPointColliders;

    CameraDynamic() {
        offset = engine::Vector3::zero();
        reactionSpeed = 0.5f;
    }

    void Initialize();
    void OnStopBall();
    void OnPlaceBall() { enableTargetPos = false; }
    void OnHitBall() { enableTargetPos = false; }
    void OnNextTurn() { enableTargetPos = false; }

    void LateUpdate() override;
};

}  // namespace Tarsel
