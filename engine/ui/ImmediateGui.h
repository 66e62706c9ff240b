#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

// Buttons drawn by code every frame in screen pixels, for developer panels. Drawing a button
// answers whether it was pressed since it was last drawn; presses come from the pointer or a
// script. Per world.
class ImmediateGui {
public:
    struct DrawnButton {
        Rect rect;
        std::string caption;
    };

    static bool Button(const Rect& rect, std::string_view caption);
    // A press of the button with that caption, answered by its next draw.
    static void Press(std::string_view caption);
    // Every button drawn so far, the latest draw of each caption, in first-drawn order.
    static std::vector<DrawnButton> Drawn();
};

}  // namespace engine
