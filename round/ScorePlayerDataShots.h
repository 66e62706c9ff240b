#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

// One player's record in the shot-count modes.
struct ScorePlayerDataShots {
    std::int32_t shotNum = 0;

    // A record from another player: a negative shot count is the error returned.
    std::optional<std::string> Check() const {
        if (shotNum < 0) {
            return "shot count " + std::to_string(shotNum) + " is negative";
        }
        return std::nullopt;
    }
};
ENGINE_RECORD(ScorePlayerDataShots, shotNum);

}  // namespace Tarsel
