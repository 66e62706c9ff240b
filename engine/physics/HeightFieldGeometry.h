#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A grid of terrain heights in metres, one sample per grid point, row by row along x
// (heights[z * samplesX + x]); the spacing of the samples is the collider's scale.
class HeightFieldGeometry {
public:
    // Needs at least 2 x 2 finite samples; on bad input returns null and says why in *error.
    static std::shared_ptr<HeightFieldGeometry> Create(int samplesX, int samplesZ,
                                                       std::vector<float> heights,
                                                       std::string* error);

    int samplesX() const { return samplesX_; }
    int samplesZ() const { return samplesZ_; }
    const std::vector<float>& heights() const { return heights_; }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }
    float Height(int x, int z) const { return heights_[z * samplesX_ + x]; }

private:
    HeightFieldGeometry() = default;

    int samplesX_ = 0;
    int samplesZ_ = 0;
    std::vector<float> heights_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
};

}  // namespace engine
