#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "shot/BallData.h"
#include "shot/SavedBall.h"

namespace Tarsel {

// Every ball of a scene carries one: its stroke-cycle state and lie.
class BallStateBase : public engine::Component {
public:
    using State = BallStateBaseState;

    BallData data;

    bool IsWait() const { return data.state == State::Wait; }
    bool IsPlaced() const { return data.state == State::Placed; }
    bool IsHit() const { return data.state == State::Hit; }
    bool IsStopped() const { return data.state == State::Stop; }
    State GetState() const { return data.state; }
    bool IsTouchingGround() const { return data.touchingGround; }
    virtual bool IsAtGreen() const { return data.atGreen; }
    bool IsAtGrass() const { return data.atGrass; }
    virtual bool IsAtBunker() const { return data.atBunker; }
    bool IsAtHoleFlag() const { return data.atHole; }
    bool IsOut() const { return data.outOfScene || data.outOfCourse || data.atPond; }
    bool IsOutOfScene() const { return data.outOfScene; }
    bool IsOutOfCourse() const { return data.outOfCourse || data.atPond; }
    bool IsAtPond() const { return data.atPond; }
    engine::Vector3 GetHitPosition() const { return data.hitPosition; }
    bool HitPositionIsValid() const { return data.hitPositionIsValid; }
    std::int32_t GetPhysicsVersion() const { return data.physicsVersion; }

    virtual void SetPhysicsVersion(std::int32_t version) { data.physicsVersion = version; }
    // Makes this ball a copy of `src`: pose and the shared part of the record.
    virtual void CopyState(const BallStateBase& src);

    // The record is copied into the saved ball, so later play does not change a saved game.
    SavedBall GetSaveData() const;
    void SetSaveData(const SavedBall& b);
};

}  // namespace Tarsel
