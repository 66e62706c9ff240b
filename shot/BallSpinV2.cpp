/*
 * Moves the ball through the aerodynamic model one fixed step at a time. FixedUpdate asks
 * BallState where the ball is: off the ground, GetFlightIteration turns velocity and spin into the
 * next pair, and once the ball stays down, GroundStep takes over. spinRate, sliding and iterations
 * carry the stroke from one step to the next. The coefficient set shares the bias arrays with the
 * component, so Bind attaches them again before a step uses them.
 */
#include "shot/BallSpinV2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/net/JsonMath.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "shot/BallCoefsHexagonal.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallState.h"
#include "shot/TurfZone.h"
#include "shot/WeatherManager.h"

namespace Tarsel {

namespace {

// The course's air; a ball flown without weather flies in the default weather's.
float AirDensity() {
    WeatherManager* weather = WeatherManager::instance();
    return weather != nullptr ? weather->GetAirDensity(false) : BallSpinV2::kDefaultAirDensity;
}

engine::Vector3 WindVelocity() {
    WeatherManager* weather = WeatherManager::instance();
    return weather != nullptr ? weather->windVelocity : engine::Vector3::zero();
}

}  // namespace

BallSpinV2::BallSpinV2()
    : liftBiasV(std::make_shared<BallCoefsBase::Bias>()),
      dragBiasV(std::make_shared<BallCoefsBase::Bias>()),
      coefs_(std::make_unique<BallCoefsHexagonal>()) {
    liftBiasV->fill(1.0);
    dragBiasV->fill(1.0);
    coefs_->liftBias = liftBiasV;
    coefs_->dragBias = dragBiasV;
}

// The source's arrays must not be null, as they are dereferenced here. The sibling references are
// not taken over: Bind finds those of the copy's own object.
BallSpinV2::BallSpinV2(const BallSpinV2& other)
    : engine::Component(other),
      liftBiasV(std::make_shared<BallCoefsBase::Bias>(*other.liftBiasV)),
      dragBiasV(std::make_shared<BallCoefsBase::Bias>(*other.dragBiasV)),
      spinDecay(other.spinDecay),
      spinTurfDecay(other.spinTurfDecay),
      minTurfSpin(other.minTurfSpin),
      spinTurfCoefs(other.spinTurfCoefs),
      liftBias(other.liftBias),
      dragBias(other.dragBias),
      streamExp(other.streamExp),
      liftUnknown(other.liftUnknown),
      spinRate(other.spinRate),
      spinAxis(other.spinAxis),
      sliding(other.sliding),
      slidingFriction(other.slidingFriction),
      slidingAngularAccel(other.slidingAngularAccel),
      originalSpeed(other.originalSpeed),
      iterations(other.iterations),
      coefs_(std::make_unique<BallCoefsHexagonal>()) {
    coefs_->liftBias = liftBiasV;
    coefs_->dragBias = dragBiasV;
}

// Defined here because the header only declares BallCoefsHexagonal, and unique_ptr needs the whole
// type to delete it.
BallSpinV2::~BallSpinV2() = default;

const BallCoefsBase& BallSpinV2::coefs() const {
    return *coefs_;
}

void BallSpinV2::Start() {
    Bind();
}

void BallSpinV2::Bind() {
    if (!ballState_) {
        ballState_ = GetComponent<BallState>();
    }
    if (!specs_) {
        specs_ = GetComponent<BallSpecs>();
    }
    if (!body_) {
        body_ = GetComponent<engine::Rigidbody>();
    }
    // The bias arrays may have been replaced since the set was made.
    coefs_->liftBias = liftBiasV;
    coefs_->dragBias = dragBiasV;
}

// Other balls, such as a sample, borrow the played ball's value so that they share its lift scale;
// their own value serves when there is no played ball to ask.
float BallSpinV2::LiftUnknownOfPlayedBall() const {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball) {
        if (const BallSpinV2* played = gm->ball->GetComponent<BallSpinV2>()) {
            return played->liftUnknown;
        }
    }
    return liftUnknown;
}

BallSpinV2::Iteration BallSpinV2::GetFlightIteration(const engine::Vector3& velocity, float spin,
                                                     float dt) {
    Bind();
    // With a spinDecay of 0.04 and a step of 0.02 s, 300 rad/s become 299.76. The forces below
    // still use the spin from before the decay.
    const float decayed = (1.0f - spinDecay * dt) * spin;
    // Wind minus velocity points against the motion in still air, so the drag along it brakes the
    // ball.
    const engine::Vector3 air = WindVelocity() - velocity;
    const float speed = air.magnitude();
    // Without air flow there is no direction to divide out, so only the spin decays.
    if (speed == 0.0f) {
        return {velocity, decayed};
    }
    const float mass = specs_ ? specs_->mass : BallSpecs().mass;
    const float radius = specs_ ? specs_->radius : BallSpecs().radius;
    const engine::Vector3 along = air / speed;
    const float density = AirDensity();
    const float pressure =
        engine::Mathf::PI * radius * radius * (density / 2.0f) * std::pow(speed, streamExp);
    coefs_->liftUnknown = LiftUnknownOfPlayedBall();
    const float cl = static_cast<float>(coefs_->GetLiftCoef(speed, spin, radius));
    const float cd = static_cast<float>(coefs_->GetDragCoef(speed, spin));
    // Flying towards +x in still air, with the axis at +z, along is (-1, 0, 0) and the cross
    // product is +y: backspin lifts.
    const engine::Vector3 liftDir = engine::Vector3::Cross(along, spinAxis).normalized();
    const float lift = pressure * cl * liftBias;
    const float drag = pressure * cd * dragBias;
    return {velocity + (liftDir * lift + along * drag) / mass * dt, decayed};
}

// The grip fades with the square of the spin: at 350 rad/s and a zone value of 0.7, a is 0.5 and
// the result 0.875 * 0.7 = 0.6125. From 700 rad/s on the factor stays at one half.
float BallSpinV2::GetSpinTurfCoef(float spin) const {
    const float a = std::min(700.0f, std::fabs(spin)) / 700.0f;
    const int zone = ballState_ ? static_cast<int>(ballState_->GetTurfZone())
                                : static_cast<int>(TurfZone::Fairway);
    return (1.0f - a * a / 2.0f) * spinTurfCoefs[std::clamp(zone, 0, 6)];
}

void BallSpinV2::FixedUpdate() {
    Bind();
    if (!ballState_ || !body_ || !ballState_->IsHit() || ballState_->GetPhysicsVersion() == 0) {
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    if (!ballState_->IsTouchingGround()) {
        const Iteration next = GetFlightIteration(body_->velocity(), spinRate, dt);
        body_->SetVelocity(next.velocity);
        spinRate = next.spinRate;
        return;
    }
    // A ball that touches the ground but does not stay there yet gets neither air nor turf forces.
    if (!ballState_->IsStayingAtGround()) {
        return;
    }
    GroundStep(dt);
}

void BallSpinV2::GroundStep(float dt) {
    const float radius = specs_ ? specs_->radius : BallSpecs().radius;
    engine::Vector3 velocity = body_->velocity();
    if (spinRate > 0.0f) {
        // Backspin bites: it pulls the ball back towards where the stroke was played from.
        const engine::Vector3 toHit =
            (ballState_->GetHitPosition() - transform().position()).normalized();
        const float s = engine::Mathf::Sign(spinRate);
        const engine::Vector3 pull = engine::Vector3(toHit.x * s, 0.01f, toHit.z * s).normalized();
        // The bite is the slip between ball and turf. At a radius of 0.02 m and 300 rad/s, rolling
        // away at 2 m/s gives 300 + 100 = 400, and rolling back at 2 m/s gives 200.
        float bite = spinRate - velocity.magnitude() *
                                    engine::Mathf::Sign(engine::Vector3::Dot(pull, velocity)) * s /
                                    radius;
        if (std::fabs(bite) < minTurfSpin) {
            bite = 0.0f;
        }
        if (!ballState_->IsAtBunker() && !ballState_->IsAtRough3()) {
            velocity += pull * (radius * bite * GetSpinTurfCoef(bite) * dt);
            body_->SetVelocity(velocity);
        }
        if (bite == 0.0f) {
            spinRate = 0.0f;
        }
        // The loss is per step, not scaled by dt: 0.8 at a radius of 0.02 m takes 20 rad/s each
        // time, so the step length decides how long the bite lasts.
        spinRate = std::max(0.0f, spinRate - spinTurfDecay / (2.0f * radius));
        return;
    }
    if (!sliding) {
        spinRate = 0.0f;
        return;
    }
    // A putt slides first and rolls once its topspin has caught up with its speed.
    float speed = velocity.magnitude();
    ++iterations;
    // Above 15 m/s the air still brakes the putt, but only the new speed is taken, so lift cannot
    // raise or turn it.
    if (speed > 15.0f) {
        const Iteration drag = GetFlightIteration(velocity, spinRate, dt);
        velocity = velocity.normalized() * drag.velocity.magnitude();
        body_->SetVelocity(velocity);
    }
    // Steps 1 to 17 only record the speed; friction and topspin start with step 18.
    if (iterations < 18) {
        originalSpeed = speed;
        return;
    }
    if (radius * spinRate < speed) {
        speed = std::max(0.0f, speed - slidingFriction * dt);
        velocity = velocity.normalized() * speed;
        body_->SetVelocity(velocity);
    }
    spinRate -= slidingAngularAccel * dt;
    // Topspin is negative here. At 2 m/s and a radius of 0.02 m the slide ends once the spin
    // passes -100 rad/s; it is set to exactly that, and the next ground step clears it.
    if (std::fabs(radius * spinRate) > speed) {
        spinRate = -speed / radius;
        sliding = false;
    }
}

engine::Json BallSpinV2::Serialize() const {
    engine::Json axis;
    engine::JsonCodec<engine::Vector3>::Write(axis, spinAxis);
    return engine::Json::array({spinRate, axis, sliding, originalSpeed, iterations});
}

std::optional<std::string> BallSpinV2::Deserialize(const engine::Json& values) {
    if (!values.is_array() || values.size() != 5) {
        return "aerodynamic spin: a list of 5 values expected";
    }
    if (!values[0].is_number()) {
        return "aerodynamic spin: spinRate is not a number";
    }
    engine::Vector3 axis;
    engine::JsonReadError error;
    if (!engine::JsonCodec<engine::Vector3>::Read(values[1], axis, error)) {
        return "aerodynamic spin: spinAxis is not a vector";
    }
    if (!values[2].is_boolean()) {
        return "aerodynamic spin: sliding is not a flag";
    }
    if (!values[3].is_number()) {
        return "aerodynamic spin: originalSpeed is not a number";
    }
    if (!values[4].is_number_integer()) {
        return "aerodynamic spin: iterations is not a whole number";
    }
    spinRate = values[0].get<float>();
    spinAxis = axis;
    sliding = values[2].get<bool>();
    originalSpeed = values[3].get<float>();
    iterations = values[4].get<std::int32_t>();
    return std::nullopt;
}

}  // namespace Tarsel
