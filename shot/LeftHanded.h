#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Left-handed play of the player rig.
class LeftHanded : public engine::Component {
public:
    // The player record's left-handed setting.
    static bool IsLeftHanded(bool checkFromPrefs = false);
};

}  // namespace Tarsel
