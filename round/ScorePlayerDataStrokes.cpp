/*
 * Sizes and clears a player's per-hole stroke arrays and vets a record that came from elsewhere.
 * CheckAndFit runs every range test before it resizes anything, so a refused record keeps its
 * contents and an accepted one leaves with all three arrays at the round's length.
 */
#include "round/ScorePlayerDataStrokes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Tarsel {

namespace {

// A negative count becomes 0 here; cast directly it would wrap to a huge size.
std::size_t Holes(int numHoles) {
    return static_cast<std::size_t>(std::max(numHoles, 0));
}

bool AllWithin(const std::vector<std::int32_t>& values, std::int32_t low, std::int32_t high) {
    return std::all_of(values.begin(), values.end(),
                       [&](std::int32_t v) { return v >= low && v <= high; });
}

bool Fit(std::vector<std::int32_t>& values, std::size_t holes) {
    if (values.size() == holes) {
        return false;
    }
    values.resize(holes, 0);
    return true;
}

}  // namespace

void ScorePlayerDataStrokes::Reset(int numHoles) {
    const std::size_t n = Holes(numHoles);
    strokesPerHole.assign(n, 0);
    recordPerHole.assign(n, 0);
    recordPerHoleAlt.assign(n, 0);
    totalRecord = kNoRecord;
    totalRecordAlt = kNoRecord;
    holesDone = 0;
    distanceToHole = 0.0f;
}

std::optional<std::string> ScorePlayerDataStrokes::CheckAndFit(int numHoles, bool& fitted) {
    fitted = false;
    if (!AllWithin(strokesPerHole, 0, kMaxStrokesPerHole)) {
        return "a stroke count is outside 0 to " + std::to_string(kMaxStrokesPerHole);
    }
    if (!AllWithin(recordPerHole, -1, kMaxStrokesPerHole) ||
        !AllWithin(recordPerHoleAlt, -1, kMaxStrokesPerHole)) {
        return "a record stroke count is outside -1 to " + std::to_string(kMaxStrokesPerHole);
    }
    if (holesDone < 0 || holesDone > std::max(numHoles, 0)) {
        return "holes done " + std::to_string(holesDone) + " is outside the round";
    }
    // The isfinite test is needed because NaN < 0 is false; extra may be negative, but not
    // infinite or NaN.
    if (!std::isfinite(distanceToHole) || distanceToHole < 0.0f || !std::isfinite(extra)) {
        return "a distance is not a length";
    }
    const std::size_t n = Holes(numHoles);
    // Three separate results, because a chain of || would stop at the first array that was resized
    // and leave the others unfitted.
    const bool a = Fit(strokesPerHole, n);
    const bool b = Fit(recordPerHole, n);
    const bool c = Fit(recordPerHoleAlt, n);
    fitted = a || b || c;
    return std::nullopt;
}

}  // namespace Tarsel
