#pragma once

#include <array>
#include <cstdint>

#include "engine/core/RandomSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's seedable generator (PCG32). Only integer arithmetic and correctly rounded float
// operations (+, -, *, /, sqrt) are used, so a seed gives the same sequence on every platform.
// A default-constructed generator starts from seed 0.
class Random : public RandomSource {
public:
    Random() { InitState(0); }
    explicit Random(std::int32_t seed) { InitState(seed); }

    void InitState(std::int32_t seed);

    int Range(int min, int maxExclusive) override;
    float Range(float min, float maxInclusive) override;
    float Value() override;
    float value() { return Value(); }

    // Uniform inside the unit disc / ball (edge included), on the unit sphere, and over all
    // rotations (a unit quaternion).
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Quaternion rotationUniform();

    // The raw 32-bit output, for callers that need bits rather than numbers.
    std::uint32_t NextUInt();

private:
    // A point uniformly inside the N-dimensional unit ball, by rejection from the cube: no
    // trigonometry, whose results differ between math libraries.
    template <std::size_t N>
    std::array<float, N> InsideUnitBall(float minSquaredLength);
    template <std::size_t N>
    std::array<float, N> OnUnitSphere();

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace engine
