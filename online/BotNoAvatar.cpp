#include "online/BotNoAvatar.h"

#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GolfManager.h"
#include "shot/PlayerOffset.h"

namespace Tarsel {

void BotNoAvatar::OnGameStarted() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->playerOffset || id < 0) {
        return;
    }
    const auto& spots = gm->playerOffset->onlinePlayers;
    if (static_cast<std::size_t>(id) < spots.size() && spots[static_cast<std::size_t>(id)]) {
        const engine::Transform& spot = *spots[static_cast<std::size_t>(id)];
        transform().SetPositionAndRotation(spot.position(), spot.rotation());
    }
}

}  // namespace Tarsel
