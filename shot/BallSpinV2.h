#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/net/Json.h"
#include "shot/BallCoefsBase.h"
#include "shot/SiblingRef.h"

namespace engine {
class Rigidbody;
}

namespace Tarsel {

class BallCoefsHexagonal;
class BallSpecs;
class BallState;

// The aerodynamic spin of the ball: every fixed step of a stroke it adds drag and lift in the
// wind and decays the spin; on the ground it lets backspin bite into the turf and a putt slide
// until it rolls. Spin rates are in radians per second, positive for backspin about spinAxis.
class BallSpinV2 : public engine::Component {
public:
    // The flight is integrated at this density when the weather gives none: the default
    // weather's air (25 degrees C at 500 m, 30 % humidity).
    static constexpr float kDefaultAirDensity = 1.1137f;

    BallSpinV2();
    // A copy gets bias arrays and a coefficient set of its own.
    BallSpinV2(const BallSpinV2& other);
    ~BallSpinV2() override;

    // Per-column multipliers of the coefficient set (shared with it).
    std::shared_ptr<BallCoefsBase::Bias> liftBiasV;
    std::shared_ptr<BallCoefsBase::Bias> dragBiasV;
    // Relative spin loss per second in the air.
    float spinDecay = 0.04f;
    // Spin loss on the ground, taken per step as spinTurfDecay / (2 r).
    float spinTurfDecay = 0.8f;
    // rad/s; smaller backspin on the ground counts as none.
    float minTurfSpin = 35.0f;
    // Grip of the backspin by turf zone.
    std::array<float, 7> spinTurfCoefs{0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.0f, 0.0f};
    float liftBias = 1.0f;
    float dragBias = 1.0f;
    // Exponent of the air speed in the dynamic pressure.
    float streamExp = 2.0f;
    // Scale of the low-speed lift of the 3000 to 6000 rpm curves (the played ball's counts).
    float liftUnknown = 1.0f;
    float spinRate = 0.0f;
    engine::Vector3 spinAxis;
    bool sliding = false;
    // m/s^2; deceleration of a sliding putt after its first 17 ground steps.
    float slidingFriction = 1.0f;
    // rad/s^2; spin change of a sliding putt.
    float slidingAngularAccel = 1.0f;
    float originalSpeed = 0.0f;
    std::int32_t iterations = 0;

    void Start() override;
    void FixedUpdate() override;

    // One step of flight: the new velocity after drag and lift over dt (gravity is the rigid
    // body's) and the decayed spin rate.
    struct Iteration {
        engine::Vector3 velocity;
        float spinRate = 0.0f;
    };
    Iteration GetFlightIteration(const engine::Vector3& velocity, float spin, float dt);
    float GetSpinTurfCoef(float spin) const;

    // The five values of the ball status list: spin rate, axis, sliding, original speed,
    // iterations.
    engine::Json Serialize() const;
    // Applies all five values or, on a list of another shape, none; the error says which value.
    std::optional<std::string> Deserialize(const engine::Json& values);
    void CopyState(const BallSpinV2&) {}
    void OnPlaceBall() {}
    void OnPoleHit() {}

    const BallCoefsBase& coefs() const;

private:
    void Bind();
    void GroundStep(float dt);
    float LiftUnknownOfPlayedBall() const;

    std::unique_ptr<BallCoefsHexagonal> coefs_;
    SiblingRef<BallState> ballState_;
    SiblingRef<BallSpecs> specs_;
    SiblingRef<engine::Rigidbody> body_;
};

}  // namespace Tarsel
