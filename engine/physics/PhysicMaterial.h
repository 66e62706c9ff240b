#pragma once

#include <string>

namespace engine {

// How the values of the two materials of a contact are combined. Ordered by precedence: when the
// two materials ask for different modes, the later one in this list is used.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface response of a collider. Colliders share materials by pointer, so editing one changes
// every collider that uses it from the next step on.
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The material colliders use when they have none of their own.
    static const PhysicMaterial& Default();

    static float Combine(float a, float b, PhysicMaterialCombine modeA,
                         PhysicMaterialCombine modeB);
};

}  // namespace engine
