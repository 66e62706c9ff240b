/*
 * Gives colliders a shared fallback material and merges two materials' surface values into the one
 * a contact uses.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial material("Default");
    return material;
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine modeA,
                              PhysicMaterialCombine modeB) {
    // The enum's numeric order is the precedence: Average (0) against Multiply (2) gives Multiply,
    // so 0.6 and 0.5 become 0.3.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
