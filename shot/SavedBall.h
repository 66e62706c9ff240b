#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/Record.h"
#include "shot/BallData.h"

namespace Tarsel {

// A ball as a saved game keeps it.
struct SavedBall {
    BallData data;
    bool active = false;
    engine::Vector3 pos;
    engine::Quaternion rot = engine::Quaternion::identity();
    bool dummyActive = false;
};
ENGINE_RECORD(SavedBall, data, active, pos, rot, dummyActive);

}  // namespace Tarsel
