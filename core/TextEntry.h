#pragma once

#include <string>

namespace Tarsel {

// One text found in the loaded scenes by the text collector.
struct TextEntry {
    // "/" + the object names from the scene root down to the label's object, joined by "/".
    std::string path;
    std::string text;
};

}  // namespace Tarsel
