#include "shot/tuning/DebugPutt.h"

#include "shot/tuning/SurfaceFriction.h"

namespace Tarsel {

void DebugPutt::SetGreenSpeed(float n) {
    SetFrictionFromGreenSpeed(puttingSurface.get(), n, 0.576f, "DebugPutt");
}

}  // namespace Tarsel
