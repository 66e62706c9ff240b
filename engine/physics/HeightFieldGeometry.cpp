/*
 * Validates a height grid and takes ownership of it. Create returns null at the first check that
 * fails, with the reason in the optional error string; otherwise the geometry carries its lowest
 * and highest sample for later use.
 */
#include "engine/physics/HeightFieldGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<HeightFieldGeometry> HeightFieldGeometry::Create(int samplesX, int samplesZ,
                                                                 std::vector<float> heights,
                                                                 std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return std::shared_ptr<HeightFieldGeometry>();
    };
    if (samplesX < 2 || samplesZ < 2) {
        return fail("a height field needs at least 2 x 2 samples");
    }
    // Widened before multiplying, so that a large grid cannot overflow int.
    if (heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) {
        return fail("height count does not match the grid");
    }
    if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
        return fail("height is not finite");
    }
    std::shared_ptr<HeightFieldGeometry> geometry(new HeightFieldGeometry());
    geometry->samplesX_ = samplesX;
    geometry->samplesZ_ = samplesZ;
    // Needs the checks above: the grid is not empty and has no NaN to upset the ordering. The
    // iterators must be read before heights is moved away.
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    geometry->minHeight_ = *lo;
    geometry->maxHeight_ = *hi;
    geometry->heights_ = std::move(heights);
    return geometry;
}

}  // namespace engine
