#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"
#include "engine/math/Vector3.h"
#include "engine/net/Record.h"

namespace Tarsel {

// The ball's place in the stroke cycle (seen from the ball as BallStateBase::State).
ENGINE_ENUM(BallStateBaseState, "Tarsel.BallStateBase.State", Wait, Placed, Hit, Stop)
// A saved record with any other state is refused whole.
ENGINE_ENUM_RANGE(BallStateBaseState, BallStateBaseState::Wait, BallStateBaseState::Stop);

// The state record of one ball: its place in the stroke cycle and its lie.
struct BallData {
    BallStateBaseState state = BallStateBaseState::Wait;
    bool touchingGround = false;
    bool outOfCourse = false;
    bool outOfScene = false;
    bool atGreen = false;
    bool atGrass = true;
    bool atRough2 = false;
    bool atRough3 = false;
    bool atBunker = false;
    bool atPond = false;
    bool atHole = false;
    bool atHoleHelper = false;
    bool onTee = false;
    bool atTreeTrunk = false;
    bool atTreeLeaves = false;
    bool stayingAtGround = false;
    bool stopNotified = false;
    std::int32_t holeId = -1;
    engine::Vector3 hitPosition;
    bool hitPositionIsValid = false;
    std::int32_t physicsVersion = 0;

    bool operator==(const BallData&) const = default;
};
ENGINE_RECORD(BallData, state, touchingGround, outOfCourse, outOfScene, atGreen, atGrass, atRough2,
              atRough3, atBunker, atPond, atHole, atHoleHelper, onTee, atTreeTrunk, atTreeLeaves,
              stayingAtGround, stopNotified, holeId, hitPosition, hitPositionIsValid,
              physicsVersion);

}  // namespace Tarsel
