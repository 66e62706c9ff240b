#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace Tarsel {

// The two choices of the putting-green practice menus.
class PGConfigUI : public engine::Component {
public:
    std::int32_t numHoles = 4;
    std::int32_t greenSpeed = 11;

    // Handlers of the option selectors: the selector's current text, read as a whole number. A
    // text that is no number leaves the value as it was.
    void OnHolesUpdated(std::string_view selectorText);
    void OnGreenSpeedUpdated(std::string_view selectorText);
};

}  // namespace Tarsel
