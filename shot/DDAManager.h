#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "shot/DirectionDDA.h"
#include "shot/ForceDDA.h"
#include "shot/PuttDDA.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class DebugDDA;
class DirectionDDA;
class ForceDDA;
class PuttDDA;

// The adaptive shot correction: at each hit of the local player the predicted landing is
// tested, and the force, then the direction corrector bends the launch, each reading the
// landing the one before left; on the green the putt help draws the ball toward the cup.
class DDAManager : public engine::Component {
public:
    static constexpr float kPredictionRayHeight = 10.0f;
    static constexpr float kPredictionRayLength = 50.0f;
    static constexpr float kTestRayHeight = 100.0f;
    static constexpr float kTestRayLength = 200.0f;

    int testMask = -1;
    int terrainMask = -1;
    bool debugMode = false;
    engine::Ref<DirectionDDA> directionDDA;
    engine::Ref<ForceDDA> forceDDA;
    engine::Ref<PuttDDA> puttDDA;
    engine::Ref<DebugDDA> debug;
    std::vector<engine::Ref<engine::SceneObject>> returnPoints;
    bool isInitialized = false;
    engine::RaycastHit rayHit;
    bool rayHitted = false;
    bool enableDDA = true;
    bool enableDirectionDDA = true;
    bool enableForceDDA = true;
    bool enablePuttDDA = true;
    engine::Vector3 debugPredictedPosition;
    engine::Vector3 debugNewPosition;

    engine::Vector3 PositionToFall() const { return positionToFall_; }

    // Collects the scene's return points (objects tagged "returnPoint").
    void Initialize();
    void OnClubHit();
    void OnStopBall();
    void OnWaitBall();

    void UpdatePositionToFall();
    bool BadPrediction() const;
    std::string GetPredictedTag() const;
    bool PredictedAt(const std::string& tag) const;
    static bool IsBadTag(const std::string& tag);
    // Along the vertical through `point`: the first surface tag on `testMask` and the terrain
    // point; false with the zero vector when there is no terrain.
    bool TestPoint(const engine::Vector3& point, engine::Vector3& terrainPoint,
                   std::string& tag) const;
    engine::Vector3 GetDesiredTarget() const;
    // The three levels on the developer panel, when there is one.
    void ShowLevels();

private:
    bool LocalTurn() const;

    engine::Vector3 positionToFall_;
};

}  // namespace Tarsel

// The developer panel refers back to the correctors.
#include "shot/DebugDDA.h"  // IWYU pragma: keep
