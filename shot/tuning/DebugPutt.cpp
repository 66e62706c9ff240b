/*
 * Passes two panel knobs on, one to the putting surface's friction and one to a club's force.
 */
#include "shot/tuning/DebugPutt.h"

#include "platform/VRController.h"
#include "shot/Club.h"
#include "shot/tuning/DebugCanvas.h"
#include "shot/tuning/SurfaceFriction.h"

namespace Tarsel {

void DebugPutt::SetGreenSpeed(float n) {
    // A reading of 4 gives a friction of 0.144.
    SetFrictionFromGreenSpeed(puttingSurface.get(), n, 0.576f, "DebugPutt");
}

void DebugPutt::SetForce(float n) {
    Club* club = putter ? putter.get() : DebugCanvas::SelectedClub();
    if (club == nullptr) {
        return;
    }
    if (VRController::Is6DOF()) {
        club->SetForce(n);
    } else {
        // Each knob unit is worth 16, so 2.5 gives 40.
        club->forceGo = n * 80.0f / 5.0f;
    }
}

}  // namespace Tarsel
