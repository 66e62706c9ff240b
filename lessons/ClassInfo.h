#pragma once

#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

// A lesson: its name and its script.
struct ClassInfo {
    std::string classname;
    std::string learning;
};
ENGINE_RECORD(ClassInfo, classname, learning);

}  // namespace Tarsel
