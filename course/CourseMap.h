#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Tarsel {

class CourseMapConfig;
class CourseMapScaler;
class MapItem;

// The top-down map of the hole on the play panel: the hole, the player and every player's ball.
// Map space: x to the right, y up; the world's +Z points right and +X down.
class CourseMap : public engine::Component {
public:
    // Markers outside this window are hidden.
    static constexpr float kHalfWidth = 100.0f;
    static constexpr float kHalfHeight = 200.0f;

    engine::Ref<engine::SceneObject> mapLine;
    float scale = 1.0f;
    engine::Vector3 offset;
    engine::Ref<engine::SceneObject> playerSprite;
    engine::Ref<engine::SceneObject> holeSprite;
    // One marker and one label per turn index.
    std::vector<engine::Ref<MapItem>> balls;
    std::vector<engine::Ref<engine::Text>> ballNicks;
    engine::Ref<CourseMapScaler> scaler;

    // Takes the scene's calibration, picture and largest zoom.
    void SetConfig(const CourseMapConfig& cfg);
    // At a game's start: the zoom reset, the ball markers hidden, labels and colours set.
    void Initialize();
    // Places every marker; run every frame and before each zoom computation.
    void UpdateMap();
    // The ball shown for a turn index (a remote seat's dummy online), or null; `isActive` tells
    // whether its object is active in the hierarchy.
    engine::SceneObject* GetBallObject(int turn, bool& isActive) const;
    // Map position of the local player's ball marker while his ball is shown, else of the
    // player marker.
    engine::Vector3 GetPositionForLocalBall() const;
    float GetDistance(const engine::Vector3& a, const engine::Vector3& b) const;
    engine::Vector3 WorldToMap(const engine::Vector3& world) const;
    // The marker of a turn index, or null when the panel has none for it.
    MapItem* BallAt(int turn) const;

    void Update() override;

private:
    void SetSpritePos(engine::SceneObject& sprite, const engine::Vector3& world) const;
};

}  // namespace Tarsel
