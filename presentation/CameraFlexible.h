#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "presentation/CameraShot.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class CameraSM;
class CameraSMState;

// Keeps the ball marker on the ball while a stroke is under way, so that a shot's "ball" stays
// where the flight ended once the ball stops.
class CurrentBallFollower : public engine::Component {
public:
    void Update() override;
};

// The flexible broadcast camera: every frame it carries out the shot of the machine's current
// state (position, aim, zoom) and runs the shot clock that fires the state's timed link.
class CameraFlexible : public engine::Component {
public:
    static constexpr const char* kFixedPointPrefix = "FixedPoint";

    bool noOutPositionFound = false;
    float secureMargin = 2.0f;
    engine::LayerMask terrainMask;
    engine::LayerMask courseMask;
    bool firstFrame = false;
    bool dirOffsetCalculated = false;
    bool endDirOffsetCalculated = false;
    float correctionFactor = 0.6f;
    engine::Ref<engine::SceneObject> lastBallHit;
    std::vector<engine::Vector3> iteratTestPos;
    engine::Vector3 _lastValidShot;
    float forwardSpeedWhenOut = 1.0f;
    float timePassed = 0.0f;
    float currentZoom = 0.0f;
    float currentAngle = 0.0f;
    float previousZoom = 0.0f;
    CameraShot currentShot;
    engine::Vector3 initialFrom, endFrom, from, initialTo, endTo, to, previousFrom, previousTo,
        hitPosition, bouncePosition, fixedPoint, currentClosestPoint;
    engine::Vector3 firstTo;
    engine::Vector3 noYDir, endNoYDir;
    float referenceDifference = 0.0f;
    std::vector<engine::Vector3> fixedPoints;
    engine::Ref<CameraSM> cameraSM;
    engine::Vector3 lastTo;
    engine::Vector3 fromVelocity, toVelocity;
    bool firstToRecorded = false;
    int angleIterations = 0;
    CameraSMState* _lastState = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> returnPointColliders;
    bool _fairwayOffset = false;

    void OnGameStarted();
    void OnHitBall();
    void SavePreviousAndReset();
    // Creates the ball marker when it does not exist.
    void CheckLastBallHit();
    engine::Vector3 PositionFromPositionReference(PositionReference reference);
    engine::Vector3 ClosestPointToPosition(const engine::Vector3& position) const;
    void UpdateFixedPoints();
    void DistanceToFloor();
    engine::Vector3 GetValidPosition(const engine::Vector3& position);
    float DistanceTravelled() const { return (bouncePosition - hitPosition).magnitude(); }

    void LateUpdate() override;

private:
    engine::Camera* CameraComponent();
    bool Average(const std::vector<PositionReference>& references, engine::Vector3& out);
    void StartAndEndPositions();
    void AimPoints();
    void FreePlacement(float dt);
    void PivotPlacement();
    void Zoom();
    engine::Vector3 BallStep() const;
};

}  // namespace Tarsel
