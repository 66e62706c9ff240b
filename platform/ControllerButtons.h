#pragma once

#include <vector>

#include "platform/VRButton.h"

namespace Tarsel::ControllerButtons {

// Whether any of the buttons went down / came up in this frame on the active controller.
bool AnyDown(const std::vector<VRButton>& buttons);
bool AnyUp(const std::vector<VRButton>& buttons);

}  // namespace Tarsel::ControllerButtons
