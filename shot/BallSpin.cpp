#include "shot/BallSpin.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "shot/BallStateBase.h"

namespace Tarsel {

bool BallSpin::ArcadeModel() const {
    const BallStateBase* ball = GetComponent<BallStateBase>();
    return ball == nullptr || ball->GetPhysicsVersion() <= 0;
}

void BallSpin::OnPoleHit() {
    if (!ArcadeModel()) {
        return;
    }
    spin = bSpin;
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    const engine::Vector3 v = body != nullptr ? body->velocity().normalized() : engine::Vector3();
    const engine::Vector3 side = engine::Vector3::Cross(v, engine::Vector3::up());
    if (enableLift) {
        spinDir = engine::Vector3::Cross(side, v);
    }
    if (enableOnGroundSpin) {
        hitPosition = transform().position();
    }
    errorDir = side;
    justHitGround = false;
    firstHit = false;
}

void BallSpin::OnPlaceBall() {
    if (!ArcadeModel()) {
        return;
    }
    spin = 0.0f;
    justHitGround = false;
    firstHit = false;
}

void BallSpin::CopyState(const BallSpin& src) {
    spinDecay = src.spinDecay;
    spinDecayOnHit = src.spinDecayOnHit;
    minSpin = src.minSpin;
    enableLift = src.enableLift;
    enableOnGroundSpin = src.enableOnGroundSpin;
    onGroundSpinForce = src.onGroundSpinForce;
    onHitGroundSpinForce = src.onHitGroundSpinForce;
    maxGroundVelocity = src.maxGroundVelocity;
    liftFactor = src.liftFactor;
    spin = src.spin;
    spinDir = src.spinDir;
    bSpin = src.bSpin;
    error = src.error;
    errorDir = src.errorDir;
    justHitGround = src.justHitGround;
    firstHit = src.firstHit;
    hitPosition = src.hitPosition;
}

engine::Json BallSpin::Serialize() const {
    return engine::Json::array({spin, bSpin, error});
}

std::optional<std::string> BallSpin::Deserialize(const engine::Json& values) {
    if (!values.is_array() || values.size() != 3) {
        return "arcade spin: expected a list of 3 numbers";
    }
    float read[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Json& v = values[i];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            return "arcade spin value " + std::to_string(i + 1) + ": not a finite number";
        }
        read[i] = v.get<float>();
    }
    spin = read[0];
    bSpin = read[1];
    error = read[2];
    return std::nullopt;
}

}  // namespace Tarsel
