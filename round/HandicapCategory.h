#pragma once

#include <cstdint>

namespace Tarsel {

// One handicap category: the highest handicap it holds, its neutral zone in Stableford points
// and how much one point below or above the zone moves the handicap.
struct HandicapCategory {
    std::int32_t category = 0;
    float hdpRange = 0.0f;
    float minNeutral = 0.0f;
    float maxNeutral = 0.0f;
    float add = 0.0f;
    float sub = 0.0f;

    HandicapCategory() = default;
    HandicapCategory(std::int32_t category_, float hdpRange_, int minNeutral_, int maxNeutral_,
                     float add_, float sub_)
        : category(category_),
          hdpRange(hdpRange_),
          minNeutral(static_cast<float>(minNeutral_)),
          maxNeutral(static_cast<float>(maxNeutral_)),
          add(add_),
          sub(sub_) {}

    void Copy(const HandicapCategory& other) { *this = other; }
};

}  // namespace Tarsel
