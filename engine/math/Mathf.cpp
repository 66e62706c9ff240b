#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A fixed shuffle of 0..255, doubled so that lookups never need wrapping. Built at compile time
// from a fixed seed, so every run and every platform sees the same terrain.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[i] = static_cast<std::uint8_t>(i);
    }
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    for (int i = 255; i > 0; --i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        int j = static_cast<int>((state >> 33) % static_cast<std::uint64_t>(i + 1));
        std::uint8_t tmp = p[i];
        p[i] = p[j];
        p[j] = tmp;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) {
        doubled[i] = p[i & 255];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPerm = MakePermutation();

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Eight gradients: the four diagonals and the four axes.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    float fx = std::floor(x);
    float fy = std::floor(y);
    // The lattice repeats every 256 cells; fmod keeps large coordinates from overflowing an int.
    int xi = static_cast<int>(std::fmod(fx, 256.0f));
    int yi = static_cast<int>(std::fmod(fy, 256.0f));
    xi &= 255;
    yi &= 255;
    float dx = x - fx;
    float dy = y - fy;
    float u = Fade(dx);
    float v = Fade(dy);
    int a = kPerm[xi] + yi;
    int b = kPerm[xi + 1] + yi;
    float n00 = Grad(kPerm[a], dx, dy);
    float n10 = Grad(kPerm[b], dx - 1.0f, dy);
    float n01 = Grad(kPerm[a + 1], dx, dy - 1.0f);
    float n11 = Grad(kPerm[b + 1], dx - 1.0f, dy - 1.0f);
    float nx0 = LerpUnclamped(n00, n10, u);
    float nx1 = LerpUnclamped(n01, n11, u);
    float n = LerpUnclamped(nx0, nx1, v);
    return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace engine
