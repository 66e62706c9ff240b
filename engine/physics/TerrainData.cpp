/*
 * Keeps a height grid that can be read at any time: it starts as a flat 2 x 2 map and is replaced
 * only by a whole map that passes the checks in SetHeights. The readers rely on this, clamping
 * their arguments to the grid and then indexing directly.
 */
#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

TerrainData::TerrainData() : heights_(4, 0.0f) {}

bool TerrainData::SetHeights(int resolutionX, int resolutionZ, std::vector<float> heights) {
    // Each side is widened before multiplying, so that large sides do not overflow int.
    if (resolutionX < 2 || resolutionZ < 2 ||
        heights.size() != static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ) ||
        !std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
        Log::Error(
            "TerrainData: height map refused (it needs at least 2 x 2 finite samples, "
            "one per grid point)");
        return false;
    }
    resolutionX_ = resolutionX;
    resolutionZ_ = resolutionZ;
    heights_ = std::move(heights);
    ++version_;
    return true;
}

void TerrainData::SetSize(const Vector3& size) {
    size_ = size;
    ++version_;
}

float TerrainData::GetHeight(int x, int z) const {
    x = std::clamp(x, 0, resolutionX_ - 1);
    z = std::clamp(z, 0, resolutionZ_ - 1);
    return heights_[z * resolutionX_ + x] * size_.y;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(resolutionX_ - 1);
    const float fz = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(resolutionZ_ - 1);
    // The last cell starts at resolution - 2, so that the far edge still has a next sample: with 5
    // samples, u = 1 gives fx = 4, x = 3 and tx = 1.
    const int x = std::min(static_cast<int>(fx), resolutionX_ - 2);
    const int z = std::min(static_cast<int>(fz), resolutionZ_ - 2);
    const float tx = fx - static_cast<float>(x);
    const float tz = fz - static_cast<float>(z);
    const float a = GetHeight(x, z) + (GetHeight(x + 1, z) - GetHeight(x, z)) * tx;
    const float b = GetHeight(x, z + 1) + (GetHeight(x + 1, z + 1) - GetHeight(x, z + 1)) * tx;
    return a + (b - a) * tz;
}

}  // namespace engine
