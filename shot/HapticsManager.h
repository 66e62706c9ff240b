#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

class HapticsManager : public engine::Component {
public:
    // No vibration is produced.
    void Vibrate() {}
};

}  // namespace Tarsel
