#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionListener.h"
#include "shot/SiblingRef.h"

namespace engine {
class Rigidbody;
}

namespace Tarsel {

class BallSpin;
class BallSpinV2;
class BallState;

// Decides when a ball on the ground rests and brings it to rest: in the arcade model by velocity
// decay per lie, slope handling and sleep timers; in the aerodynamic model by a rolling friction
// that depends on the lie, the green speed, the ball's speed and the turf's humidity. It also
// pins a placed ball, catches a ball below the course and holds a frozen one.
class BallStopper : public engine::Component, public engine::ICollisionListener {
public:
    // Aerodynamic rolling friction on the putting-green game's green, by green speed - 7.
    std::array<float, 8> rollFrictionGreen{0.0105f, 0.09f,  0.079f, 0.07f,
                                           0.063f,  0.057f, 0.052f, 0.047f};
    // Aerodynamic rolling friction by turf zone.
    std::array<float, 7> rollFrictions{0.0f, 0.123f, 0.19f, 0.6f, 0.7f, 0.6f, 1.0f};
    // Arcade velocity decay, first-contact bounce factor, sleep speed (m/s) and flatness per lie.
    float decayGreen = 0.00005f;
    float decayGround = 0.03f;
    float decayRough2 = 0.042f;
    float decayRough3 = 0.05f;
    float decayBunker = 0.1f;
    float bounceGreen = 1.0f;
    float bounceGround = 0.6f;
    float bounceRough2 = 0.5f;
    float bounceRough3 = 0.3f;
    float bounceBunker = 0.0f;
    float sleepSpeedGreen = 0.2f;
    float sleepSpeedGround = 0.5f;
    float sleepSpeedRough2 = 0.7f;
    float sleepSpeedRough3 = 0.2f;
    float sleepSpeedBunker = 1.0f;
    float minDotNormalGreen = 0.96f;
    float minDotNormalGround = 0.8f;
    float minDotNormalRough2 = 0.0f;
    float minDotNormalRough3 = 0.8f;
    float minDotNormalBunker = 0.0f;
    float greenMinSpeed = 0.2f;
    float decayGreenMax = 10.0f;
    float minSlopeForDecay = -0.01f;
    // Linear and angular drag during a stroke (0 in the aerodynamic model).
    float frictionAir = 0.05f;
    float minVerticalPos = -4.0f;
    float distanceExcessFactor = 1.1f;
    float decayOnExcess = 0.99f;
    float maxVelOnExcess = 5.0f;
    float defaultMaxExcess = 315.0f;
    std::int32_t decayMode = 0;
    bool freeze = false;

    // Arcade: sleep timer in seconds; aerodynamic: count of very slow contact steps.
    float timer = 0.0f;
    engine::Vector3 placePos;
    float maxAllowedDistance = 315.0f;
    // Consecutive aerodynamic steps in which the friction exceeds half the speed.
    std::int32_t checkingSlope = 0;
    engine::Vector3 freezePosition;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionExit(const engine::Collision& collision) override;

    void OnPlaceBall();
    void OnPoleHit();
    // The stop test; justTouch at the first step of a ground contact.
    void UpdateStopState(bool justTouch);
    // Velocities zero and gravity off (and no aerodynamic spin).
    void StopEnable();
    // StopEnable, then the ball's stop.
    void StopBall();
    void StopDisable();
    void Freeze();
    void Unfreeze() { freeze = false; }
    bool IsFreezed() const { return freeze; }
    void CopyState(const BallStopper& src) { freeze = src.freeze; }

    float GetRollFriction() const;
    // Above 11 m/s the friction rises linearly to 2 at 76 m/s.
    static float GetFrictionForSpeed(float friction, float speed);
    float GetSleepSpeed() const;
    // The arcade decay of v's horizontal part (by decayMode), zero below the sleep speed m.
    engine::Vector3 GetDecay(const engine::Vector3& v, float d, float m) const;

private:
    struct Lie {
        float decay;
        float sleepSpeed;
        float flatness;
        float bounce;
        bool green;
    };

    bool Bind() const;
    void StopStateAerodynamic();
    void StopStateArcade(bool justTouch);
    bool CurrentLie(Lie& lie) const;
    void GreenSlope();
    bool ArcadeModel() const;

    mutable SiblingRef<BallState> ballState_;
    mutable SiblingRef<engine::Rigidbody> body_;
    mutable SiblingRef<BallSpin> spin_;
    mutable SiblingRef<BallSpinV2> spinV2_;
};

}  // namespace Tarsel
