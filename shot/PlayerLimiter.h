#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class FadeScreen;

// Keeps the player's eyes at a fixed height over the terrain below the head, and brings a
// player who walks out of the play area back to the nearest return point behind a fade.
class PlayerLimiter : public engine::Component {
public:
    static constexpr float kRayHeight = 50.0f;
    static constexpr float kDeadBand = 0.01f;

    int terrainLayer = 0;
    // The play-area volumes; with none configured (0) the scene sets no limits.
    int playerBounds = 0;
    engine::Ref<engine::Transform> headTracker;
    engine::Ref<engine::Transform> container;
    float eyeHeight = 1.59f;
    // The height of the eyes' origin in the container: 0 when the tracking origin is at eye
    // level, the standing eye height when it is on the floor.
    float eyeLevel = 0.0f;
    engine::Ref<FadeScreen> warning;
    bool enableHeight = false;
    float returnDistance = 5.0f;
    bool enableSceneLimits = true;
    bool isBot = false;
    std::vector<engine::Ref<engine::SceneObject>> ignoreRaycastObjects;

    // Collects the scene-bound volumes that the terrain ray must not meet.
    void Initialize();
    void EnableHeight(bool enable);
    void SetOverTerrain();
    // Moves the rig to the return point nearest the head; stays put when the scene has none.
    void SetValidPosition();

    void LateUpdate() override;

    // The frames of an excursion out of the play area are covered; the return runs once each.
    bool outOfBounds = false;

private:
    void ShowSceneBounds(bool show);
    engine::Transform& Head() const;
    engine::Transform& Container() const;
};

}  // namespace Tarsel
