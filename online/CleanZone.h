#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// Keeps a position out of the corridor a shot will travel: a point nearer than `minDistance` to
// the segment is pushed straight out to the corridor's edge.
class CleanZone : public engine::Component {
public:
    float minDistance = 3.0f;

    engine::Vector3 GetOutPosition(const engine::Vector3& position, const engine::Vector3& origin,
                                   const engine::Vector3& target) const;
    // From the serve zone to the hole.
    engine::Vector3 GetOutPositionFromServeZone(const engine::Vector3& position) const;
    // From the player in turn to the hole.
    engine::Vector3 GetOutPositionFromPlayer(const engine::Vector3& position) const;
    // From the previous hole to the current one where the mode has one; else unchanged.
    engine::Vector3 GetOutPositionFromHole(const engine::Vector3& position) const;
};

}  // namespace Tarsel
