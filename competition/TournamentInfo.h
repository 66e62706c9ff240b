#pragma once

#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

// What the achievements compare of a finished tournament.
struct TournamentInfo {
    std::string type;
    std::string phase;
};
ENGINE_RECORD(TournamentInfo, type, phase);

}  // namespace Tarsel
