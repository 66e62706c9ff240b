#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// A scene anchor of the player's pose, the serve-zone spot and the waiting spots by turn.
class PlayerOffset : public engine::Component {
public:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> serveZone;
    std::vector<engine::Ref<engine::Transform>> onlinePlayers;

    // Copies the other offset's pose, player pose and serve-zone point, and stores the shot pose.
    void Set(const PlayerOffset& offset);
    // Puts the player at the online spawn spot of that seat (nothing for a seat without one).
    void SetSpawnPosition(int playerId);
};

}  // namespace Tarsel
