#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// A terrain's height map: resolutionX x resolutionZ samples spread over size.x by size.z metres
// from the terrain's origin, each a share (0 to 1) of size.y, row by row along x
// (heights[z * resolutionX + x]).
class TerrainData {
public:
    TerrainData();

    int resolutionX() const { return resolutionX_; }
    int resolutionZ() const { return resolutionZ_; }
    const std::vector<float>& heights() const { return heights_; }
    // Refuses (and keeps the old map) when the count does not match, a side has fewer than 2
    // samples or a value is not finite.
    bool SetHeights(int resolutionX, int resolutionZ, std::vector<float> heights);

    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

    // Metres above the terrain's origin at a sample, and bilinearly between samples at a share
    // (0 to 1) of each side.
    float GetHeight(int x, int z) const;
    float GetInterpolatedHeight(float u, float v) const;

    // Changes with every edit, so that colliders can tell they are stale.
    std::uint64_t version() const { return version_; }

private:
    int resolutionX_ = 2;
    int resolutionZ_ = 2;
    std::vector<float> heights_;
    Vector3 size_{1.0f, 1.0f, 1.0f};
    std::uint64_t version_ = 0;
};

}  // namespace engine
