#pragma once

#include <functional>
#include <string>

#include "core/Response.h"

namespace Tarsel {

// The player services.
class PlayerDB {
public:
    using Callback = std::function<void(const Response&, bool)>;

    // "playerSetHandicap": the player's new handicap.
    static void SetHandicap(const std::string& userid, float handicap,
                            Callback onFinished = nullptr);
    // A handicap as the player services take it: the float's general text with a point.
    static std::string HandicapText(float handicap);
};

}  // namespace Tarsel
