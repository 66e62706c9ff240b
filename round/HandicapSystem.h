#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "round/HandicapCategory.h"

namespace Tarsel {

// The handicap rules: a new player's handicap, the categories with their neutral zones, how a
// rated round moves the handicap and how many strokes a player receives on each hole.
// Handicaps are 32-bit floats with one decimal; lower is better, negative gives strokes back.
class HandicapSystem {
public:
    static constexpr float InitialHandicap = 48.0f;
    // Stroke indexes of a course, 1 to 18.
    static constexpr int kStrokeIndexes = 18;

    static const std::array<HandicapCategory, 5>& handicapTable();

    // The category of a handicap, with the neutral zone of a round of `numHoles` holes.
    static HandicapCategory GetHandicapCategory(float currentHandicap, int numHoles);
    // The handicap after a round of `numHoles` holes with `stablefordPoints`.
    static float CalculateHandicapByPar(int numHoles, int stablefordPoints, float pdHandicap);
    // Applies the rule to the local player's record after a valuable round of the current game
    // and sends the new handicap. `onBeforeSave` runs once the record holds it, before it is
    // sent; `onFinish` gets whether the services accepted it. Nothing in practice.
    static void UpdateHandicapByPar(int stablefordPoints, bool isUlvar,
                                    std::function<void()> onBeforeSave = nullptr,
                                    std::function<void(bool)> onFinish = nullptr);
    // The strokes received on each hole, by the holes' stroke indexes; none for no holes. A hole
    // whose stroke index is outside 1 to 18 receives none.
    static std::optional<std::vector<int>> PreCalcAdvantageByHandicap(
        const std::vector<int>& handicapPerHole, float playerHdp);
    // Half to even at one decimal, as the handicap is stored.
    static float RoundToOneDecimal(float handicap);
};

}  // namespace Tarsel
