#pragma once

#include <string>

#include "core/Services.h"

namespace Tarsel {

// The player services.
class PlayerDB {
public:
    // "playerSetHandicap": the player's new handicap.
    static void SetHandicap(const std::string& userid, float handicap,
                            Services::Callback<bool> onFinished = {});
    // A handicap as the player services take it: the float's general text with a point.
    static std::string HandicapText(float handicap);
};

}  // namespace Tarsel
