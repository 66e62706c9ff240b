#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "presentation/CameraSMState.h"
#include "presentation/StateMachine.h"

namespace Tarsel {

class CameraFlexible;

// The flexible broadcast camera's director: the current shot state reacts to the round's events
// and, every frame while the camera is active, to the ball's flight.
class CameraSM : public StateMachine<CameraSMState> {
public:
    CameraSMState* initialState = nullptr;
    // The loaded states this machine's links point into.
    std::shared_ptr<CameraStates> states;
    // Readouts: "Camera Shot: " and the state's name, and the ball's surroundings.
    std::string textCamera;
    engine::LayerMask terrainMask;
    engine::LayerMask courseMask;
    std::string nearBunker, nearGreen, nearRough, outOfCourse, cameraGreen;
    bool randomProportionGiven = false;
    float _ballReferencesRadius = 0.25f;
    engine::Vector3 previousBallPosition;
    float maxHeight = 0.0f;
    float previousVelY = 0.0f;
    float randPropVar = 0.0f;
    float _currentDistanceToHole = 0.0f;
    float _lastFrameDistanceToHole = 0.0f;
    float _currentDistanceToGround = 0.0f;
    float _lastFrameDistanceToGround = 0.0f;
    engine::Vector3 _lastValidPosition;
    bool _cameraOutOfGreen = false;
    bool _highestPointSet = false;
    float _distanceToGround = 0.0f;

    engine::Vector3 LastValidPosition() const { return _lastValidPosition; }
    bool BallOut() const { return _cameraOutOfGreen; }
    bool HighestPointSet() const { return _highestPointSet; }
    float DistanceToGround() const { return _distanceToGround; }

    // Round events; each acts on the state current at that moment.
    virtual void OnGameStarted();
    virtual void OnPlaceBall();
    virtual void OnClubHit();
    virtual void OnStopBall();
    virtual void OnNextTurn();
    virtual void OnNextStroke();

    void ChangeState(CameraSMState* state);
    bool BallFalling();
    bool BallGoingAway();
    static float DistanceToLine(const engine::Vector3& normalizedDirection,
                                const engine::Vector3& origin, const engine::Vector3& point);
    void TimePassed();

    void Update() override;

protected:
    void StartUp() override {}

private:
    CameraFlexible* Flexible();
    void BallReferences();
};

}  // namespace Tarsel
