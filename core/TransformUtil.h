#pragma once

#include <string_view>

#include "engine/core/Transform.h"

namespace Tarsel {

class TransformUtil {
public:
    // The first descendant of `parent` with that exact object name, depth first (a child before
    // its own children); the parent itself never matches. Null when there is none.
    static engine::Transform* RecursiveFindChild(const engine::Transform& parent,
                                                 std::string_view childName);
};

}  // namespace Tarsel
