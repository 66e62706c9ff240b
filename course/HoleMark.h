#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// The distance mark at a hole, and the distances from the ball to the game's current hole that
// the panels show. Distances are horizontal, less the cup's radius, never negative.
class HoleMark : public engine::Component {
public:
    static constexpr float kCupRadius = 0.055f;

    engine::Ref<engine::Text> txtDistance;

    // In display units; 0 when the game has no current hole.
    static float GetBallDistanceReal(const engine::Vector3& position);
    // From the local player's ball, or from the serve zone when asked or when that ball is not
    // in play; 0 without a ball.
    static float GetLocalBallDistanceReal(bool fromServeZone);
    static std::int32_t GetLocalBallDistance(bool fromServeZone);
    // From where the stroke under way was played, else from the ball of the player whose turn
    // it is.
    static float GetCurrentBallDistance();

    // While the mark is shown it follows the ball.
    void Update() override;
};

}  // namespace Tarsel
