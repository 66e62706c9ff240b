#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "shot/BallState.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// The club path, the face direction and the lowest point of the last swing, drawn on the ground
// at the ball's hit position while the player holds a grip.
class ShotResultGuideLines : public engine::Component {
public:
    // Shown with the lines when set.
    engine::Ref<engine::SceneObject> clubView;
    engine::Ref<BallState> ball;
    // Added to the hit position.
    engine::Vector3 offset;
    int terrainMask = -1;
    engine::Ref<engine::Transform> clubPath, faceDir, lowestPoint;
    engine::Vector3 clubPathVector;
    engine::Vector3 faceDirVector;
    // Metres along the club path.
    float lowestPointDeviation = 0.0f;

    // Only on the local player's turn.
    void SetSwingSchema(const engine::Vector3& path, const engine::Vector3& face, float lowest);
    void SetClubView(engine::SceneObject* view);

    void Update() override;

private:
    void Place(engine::Transform& marker, const engine::Vector3& direction) const;
    void HideAll();
};

}  // namespace Tarsel
