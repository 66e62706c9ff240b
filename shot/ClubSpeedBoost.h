#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The club-speed help: its boost is worked out again when the club or the game changes.
class ClubSpeedBoost : public engine::Component {
public:
    void OnClubSelected() { ++recomputations; }
    void OnGameStarted() { ++recomputations; }
    void OnPhysicsUpdated() { ++recomputations; }

    int recomputations = 0;
};

}  // namespace Tarsel
