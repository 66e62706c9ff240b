#pragma once

#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

// Reply of the version services.
struct Version {
    // What to show the player when the app must be updated.
    std::string message;
    // The newest version of the app ("1.12").
    std::string version;
};
ENGINE_RECORD(Version, message, version);

}  // namespace Tarsel
