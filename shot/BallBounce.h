#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "shot/SiblingRef.h"
#include "shot/TurfZone.h"

namespace engine {
class Collision;
class Rigidbody;
}  // namespace engine

namespace Tarsel {

class BallSpecs;
class BallSpinV2;
class BallState;

// The aerodynamic model's landing: the turf gives way into a crater whose tilt grows with the
// impact speed and angle, and the rebound velocity and spin follow from the impact, the spin and
// the surface's friction and elasticities. It replaces the engine's response for that contact.
class BallBounce : public engine::Component {
public:
    // By turf zone: green, fairway, first cut, rough, bunker, hazard, out of bounds.
    std::array<float, 7> frictions{0.25f, 0.4f, 0.5f, 0.7f, 0.6f, 0.8f, 0.0f};
    std::array<float, 7> elasticities{1.2f, 1.2f, 1.0f, 1.0f, 0.5f, 0.5f, 0.0f};
    std::array<float, 7> tanElasticities{1.0f, 1.0f, 1.0f, 1.0f, 0.6f, 0.6f, 0.0f};
    float backCoef = 1.0f;
    float backCoefOnSlip = 1.0f;
    float craterCoef = 1.0f;
    float craterCoef2 = 0.75f;
    float spinReductionOnSlip = 1.0f;
    // The next bounce logs its landing angle and takes the debug values that are not 0.
    bool firstBounce = false;
    float debugBallAngle = 0.0f;
    float debugBallSpeed = 0.0f;
    float debugBallSpin = 0.0f;

    struct Result {
        engine::Vector3 velocity;
        // rad/s, positive for backspin.
        float spinRate = 0.0f;
        // The ball slipped through the whole impact (else it left rolling).
        bool slipped = false;
    };

    void Start() override;
    // Called by the ball when a ground contact begins during a stroke.
    void UpdateBounce(const engine::Collision& collision);
    // The rebound of a ball arriving with that velocity and spin on a surface of that normal and
    // zone. A ball that does not move into the surface keeps its velocity and spin.
    Result Compute(const engine::Vector3& normal, const engine::Vector3& velocity, float spin,
                   TurfZone zone);
    void SetSpinReductionOnSlip(float value) { spinReductionOnSlip = value / 100.0f; }

    float GetFriction(TurfZone zone) const { return frictions[Index(zone)]; }
    float GetElasticity(TurfZone zone) const { return elasticities[Index(zone)]; }
    float GetTanElasticity(TurfZone zone) const { return tanElasticities[Index(zone)]; }

private:
    static int Index(TurfZone zone);
    void Bind();

    SiblingRef<BallState> ballState_;
    SiblingRef<BallSpecs> specs_;
    SiblingRef<BallSpinV2> spin_;
    SiblingRef<engine::Rigidbody> body_;
};

}  // namespace Tarsel
