#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/net/Json.h"
#include "engine/physics/CollisionListener.h"

namespace Tarsel {

// The spin of the arcade flight model: the launch gives it `bSpin` and `error`; lift, curve and
// the pull of backspin on the ground act from it.
class BallSpin : public engine::Component, public engine::ICollisionListener {
public:
    float spinDecay = 0.99f;
    float spinDecayOnHit = 0.5f;
    float minSpin = 0.1f;
    bool enableLift = true;
    bool enableOnGroundSpin = true;
    float onGroundSpinForce = 20.0f;
    float onHitGroundSpinForce = 0.7f;
    float bounceCancellation = 0.4f;
    float maxGroundVelocity = 1.0f;
    float liftFactor = 0.5f;

    float spin = 0.0f;
    engine::Vector3 spinDir;
    float bSpin = 0.0f;
    float error = 0.0f;
    engine::Vector3 errorDir;
    bool justHitGround = false;
    bool firstHit = false;
    engine::Vector3 hitPosition;

    // The stroke starts: the launch's spin takes effect (arcade model only).
    void OnPoleHit();
    void OnPlaceBall();
    // Every value but bounceCancellation.
    void CopyState(const BallSpin& src);

    void FixedUpdate() override;
    // A landing on the terrain checks the ball by its spin.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    float GetSpinFactorByPitch() const { return 1.0f; }

    // spin, bSpin, error: the arcade values of the ball status list.
    engine::Json Serialize() const;
    // All three values or, on a list of another shape, none; the error says why.
    std::optional<std::string> Deserialize(const engine::Json& values);

private:
    bool ArcadeModel() const;
};

}  // namespace Tarsel
