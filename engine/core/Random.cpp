#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

// Spreads nearby seeds apart before they become the generator's state.
std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    std::uint64_t mixed = SplitMix64(static_cast<std::uint32_t>(seed));
    state_ = 0;
    increment_ = (SplitMix64(mixed) << 1) | 1u;
    NextUInt();
    state_ += mixed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Unbiased: multiply into 64 bits and reject the few low parts that would favour some values.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
    float t = Value();
    // Separate statements keep the compiler from fusing them into a multiply-add, whose rounding
    // differs from the two operations'. The weighted form cannot overflow for finite ends.
    float fromMin = min * (1.0f - t);
    float fromMax = maxInclusive * t;
    float result = fromMin + fromMax;
    return std::clamp(result, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

template <std::size_t N>
std::array<float, N> Random::InsideUnitBall(float minSquaredLength) {
    for (;;) {
        std::array<float, N> point{};
        float squared = 0.0f;
        for (float& coordinate : point) {
            coordinate = Range(-1.0f, 1.0f);
            float term = coordinate * coordinate;
            squared += term;
        }
        if (squared <= 1.0f && squared >= minSquaredLength) {
            return point;
        }
    }
}

template <std::size_t N>
std::array<float, N> Random::OnUnitSphere() {
    // Points very near the centre are dropped: their direction would be rounding noise.
    std::array<float, N> point = InsideUnitBall<N>(1e-4f);
    float squared = 0.0f;
    for (float coordinate : point) {
        float term = coordinate * coordinate;
        squared += term;
    }
    float length = std::sqrt(squared);
    for (float& coordinate : point) {
        coordinate /= length;
    }
    return point;
}

Vector2 Random::insideUnitCircle() {
    auto point = InsideUnitBall<2>(0.0f);
    return {point[0], point[1]};
}

Vector3 Random::insideUnitSphere() {
    auto point = InsideUnitBall<3>(0.0f);
    return {point[0], point[1], point[2]};
}

Vector3 Random::onUnitSphere() {
    auto point = OnUnitSphere<3>();
    return {point[0], point[1], point[2]};
}

// A direction uniform on the 4-sphere is a rotation uniform over all orientations.
Quaternion Random::rotationUniform() {
    auto point = OnUnitSphere<4>();
    return {point[0], point[1], point[2], point[3]};
}

}  // namespace engine
