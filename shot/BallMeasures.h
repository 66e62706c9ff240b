#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"

namespace Tarsel {

class BallState;

// What each stroke of the local player's ball measured: the ball speed at launch, the apex, the
// carry with its landing angle and curve, and the total at rest, each pushed to the launch
// monitor the moment it is known. Metres, metres per second and degrees; the getters with a
// conversion give display units. Enabled from the hit to the stop.
class BallMeasures : public engine::Component, public engine::ICollisionListener {
public:
    // Lowest apex worth showing: a putt or a chip stays below it.
    static constexpr float kMinApex = 1.0f;

    // Layers of the target lines of the range.
    int lineIron = 0;
    engine::Ref<BallState> ballState;
    engine::Ref<engine::Rigidbody> ballRb;

    float shotSpeed = 0.0f;
    float apex = 0.0f;
    // Signed: positive when the ball landed right of its launch line.
    float curve = 0.0f;
    float carry = 0.0f;
    float landingAngle = 0.0f;
    float total = 0.0f;
    engine::Vector3 apexPosition;
    engine::Vector3 carryPosition;
    engine::Vector3 hitDirection;

    bool hasSpeed() const { return hasSpeed_; }
    bool hasCurve() const { return hasCurve_; }
    bool hasApex() const { return hasApex_; }
    bool hasCarry() const { return hasCarry_; }
    bool hasLandingAngle() const { return hasLandingAngle_; }
    bool hasTotal() const { return hasTotal_; }

    void Start() override;

    // ---- stroke events, from the ball ----
    void OnClubHit();
    void OnStopBall();
    void OnPlaceBall();
    void OnWaitBall() {}
    void Restart();

    // Also the other players' numbers, from the network.
    void SetApex(float value, const engine::Vector3& position);
    void SetCarry(float value, const engine::Vector3& position);
    void SetLandingAngle(float angle);
    void SetLandingPosition(const engine::Vector3& position);

    float GetShotSpeed(bool convert) const;
    float GetApex(bool convert) const;
    float GetCarry(bool convert) const;
    float GetCurve(bool convert) const;
    float GetTotal(bool convert) const;
    float GetLandingAngle() const { return landingAngle; }
    // Height of the ball above where it was struck.
    float GetBallHeight(bool convert) const;
    float GetDistanceOrigin(bool convert) const;
    float GetDistanceHole(bool converted) const;
    // Sideways distance to the target line in display units: 0 on the line, -1 with no line.
    float GetDistanceLine() const;
    float GetBallCurve(bool convert) const;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool Bind();
    engine::Vector3 HitPosition() const;
    engine::Vector3 BallPosition() const;

    bool hasSpeed_ = false;
    bool hasCurve_ = false;
    bool hasApex_ = false;
    bool hasCarry_ = false;
    bool hasLandingAngle_ = false;
    bool hasTotal_ = false;
};

}  // namespace Tarsel
