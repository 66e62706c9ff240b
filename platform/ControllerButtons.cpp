/*
 * Scans the list in order and stops at the first button that reports the edge. An empty list gives
 * false, so callers need no check of their own.
 */
#include "platform/ControllerButtons.h"

#include "platform/VRController.h"

namespace Tarsel::ControllerButtons {

bool AnyDown(const std::vector<VRButton>& buttons) {
    for (VRButton b : buttons) {
        if (VRController::GetDown(b, Controller::Active)) {
            return true;
        }
    }
    return false;
}

bool AnyUp(const std::vector<VRButton>& buttons) {
    for (VRButton b : buttons) {
        if (VRController::GetUp(b, Controller::Active)) {
            return true;
        }
    }
    return false;
}

}  // namespace Tarsel::ControllerButtons
