#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "shot/SiblingRef.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace Tarsel {

class BallSpin;
class BallSpinV2;

// Where the ball will first come down: a copy of its state stepped ahead with the flight model
// that moves it (no collisions, bounces or roll), in chunks of one second, until it has passed
// below the ground. Read right after the hit by the ball (its `positionToFall`), the shot
// correction, the cameras and the commentary.
class BallUtils : public engine::Component {
public:
    enum class CALCULATION_TYPE : std::int32_t { CONTINOUS = 0, STEP = 1, STEP_GENERIC = 2 };

    struct ApproximateStruct {
        engine::Vector3 position;
        engine::Vector3 velocity;
        // Seconds since the start of the prediction.
        float elapsedTime = 0.0f;
    };

    // A flight that never passes below the ground (over an endless slope) ends here.
    static constexpr float kMaxPredictionSeconds = 30.0f;

    // STEP for the arcade model, STEP_GENERIC for the aerodynamic one (the ball sets it).
    CALCULATION_TYPE calculationType = CALCULATION_TYPE::STEP_GENERIC;
    // The ground that ends the prediction.
    int _layerMask = -1;
    bool _applyDrag = true;
    bool _applySpin = true;
    float _raycastMaxDistance = 200.0f;
    float _secondsOfSimulation = 5.0f;
    // Length of one chunk; a chunk has at least two steps.
    float _secondIncrement = 1.0f;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    bool _drawLineRenderer = false;
    int _maxLinePoints = 10;

    // Fails when the ball lacks its arcade spin ("BallSpin") or its aerodynamic spin or body
    // ("RigidBody").
    void Start() override;

    // The predicted landing point; (0, 0, 0) for CONTINOUS or a ball missing its parts.
    engine::Vector3 ApproximatePositionToFall();
    // The last state of a chunk that still has ground below it, by bisection.
    ApproximateStruct SearchForTerrain(const std::vector<ApproximateStruct>& steps) const;
    void DrawDebugLine(const std::vector<ApproximateStruct>& steps) const;

private:
    bool Bind();
    bool HasGroundBelow(const engine::Vector3& position) const;
    engine::Vector3 StepApproximation();
    engine::Vector3 StepApproximationGeneric();
    template <class Step>
    engine::Vector3 Approximate(Step step);

    SiblingRef<BallSpin> _ballSpin;
    SiblingRef<BallSpinV2> _ballSpinV2;
    SiblingRef<engine::Rigidbody> _rigidbody;
};

}  // namespace Tarsel
