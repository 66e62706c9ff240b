#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/Record.h"

namespace Tarsel {

// Where a computer opponent stood when the game was saved.
struct SavedTransform {
    engine::Vector3 pos;
    engine::Quaternion rot = engine::Quaternion::identity();
};
ENGINE_RECORD(SavedTransform, pos, rot);

}  // namespace Tarsel
