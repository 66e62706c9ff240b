#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/net/Json.h"
#include "shot/BallData.h"
#include "shot/IZoneCheck.h"
#include "shot/SavedBall.h"
#include "shot/TurfZone.h"

namespace engine {
class Rigidbody;
}

namespace Tarsel {

class BallStopper;

// Every ball of a scene carries one: its stroke-cycle state and lie. Which operation moves the
// state is the played ball's business; this base only stores and answers it.
class BallStateBase : public engine::Component, public IZoneCheck {
public:
    using State = BallStateBaseState;

    BallData data;

    bool IsWait() const { return data.state == State::Wait; }
    bool IsPlaced() const { return data.state == State::Placed; }
    bool IsHit() const { return data.state == State::Hit; }
    bool IsStopped() const { return data.state == State::Stop; }
    State GetState() const { return data.state; }
    bool IsTouchingGround() const { return data.touchingGround; }
    bool IsStayingAtGround() const { return data.stayingAtGround; }
    bool IsAtGreen() const override { return data.atGreen; }
    bool IsAtGrass() const { return data.atGrass; }
    bool IsAtBunker() const override { return data.atBunker; }
    bool IsOnTee() const { return data.onTee; }
    bool IsAtHoleHelper() const { return data.atHoleHelper; }
    bool IsAtHole() const { return data.atHole; }
    bool IsOut() const { return data.outOfScene || data.outOfCourse || data.atPond; }
    bool IsOutOfScene() const { return data.outOfScene; }
    bool IsOutOfCourse() const { return data.outOfCourse || data.atPond; }
    bool IsAtPond() const { return data.atPond; }
    bool IsLateralHazard() const { return data.outOfCourse; }
    bool IsAtRough2() const { return data.atRough2; }
    bool IsAtRough3() const { return data.atRough3; }
    bool IsAtTreeTrunk() const { return data.atTreeTrunk; }
    bool IsAtTreeLeaves() const { return data.atTreeLeaves; }
    engine::Vector3 GetHitPosition() const { return data.hitPosition; }
    bool HitPositionIsValid() const { return data.hitPositionIsValid; }
    std::int32_t GetPhysicsVersion() const { return data.physicsVersion; }
    // The first lie flag set among bunker, rough, first cut, green and fairway; with none, a
    // lateral hazard or out of bounds.
    TurfZone GetTurfZone() const;

    virtual void SetPhysicsVersion(std::int32_t version) { data.physicsVersion = version; }
    // Makes this ball a copy of `src`: pose, rigid body, arcade spin, the stopper's hold and the
    // record (but not the tree flags, the ground stay or the aerodynamic spin).
    virtual void CopyState(const BallStateBase& src);
    // Velocity, gravity use, kinematic flag, drags and rotation freeze of src's rigid body.
    void CopyPhysics(const BallStateBase& src);

    // The saved record is a snapshot of the ball's: later play does not change a saved game, and
    // a restored ball does not write back into the save it came from.
    SavedBall GetSaveData() const;
    void SetSaveData(const SavedBall& b);

    // The 30-value ball status list.
    engine::Json Serialize() const;
    // Checks the whole list before any of it is applied: a bad list is logged and rejected whole.
    // Last, the ball is shown exactly when the imported state is not Wait.
    bool Deserialize(const engine::Json& list);

protected:
    engine::Rigidbody* Body() const;

private:
    void HoldHere(BallStopper& stopper) const;
};

}  // namespace Tarsel
