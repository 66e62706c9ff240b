/*
 * Stores the hand first, so IsLeftHanded is right even without a model.
 */
#include "platform/VRControllerHelperDesktop.h"

namespace Tarsel {

void VRControllerHelperDesktop::SetLeftHanded(bool leftHanded) {
    isLeftHanded = leftHanded;
    if (helper) {
        helper->SwitchHand(leftHanded);
    }
}

}  // namespace Tarsel
