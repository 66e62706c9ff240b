#include "shot/PlayerOffset.h"

#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GolfManager.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

void CopyPose(const engine::Ref<engine::Transform>& from,
              const engine::Ref<engine::Transform>& to) {
    if (from && to) {
        to->SetPositionAndRotation(from->position(), from->rotation());
    }
}

}  // namespace

void PlayerOffset::Set(const PlayerOffset& offset) {
    transform().SetPositionAndRotation(offset.transform().position(),
                                       offset.transform().rotation());
    CopyPose(offset.player, player);
    CopyPose(offset.serveZone, serveZone);
    for (std::size_t i = 0; i < onlinePlayers.size() && i < offset.onlinePlayers.size(); ++i) {
        CopyPose(offset.onlinePlayers[i], onlinePlayers[i]);
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->playerSetter && player) {
        gm->playerSetter->StoreShotPose(player->position(), player->rotation());
    }
}

void PlayerOffset::SetSpawnPosition(int playerId) {
    if (!player || playerId < 0 || playerId >= static_cast<int>(onlinePlayers.size()) ||
        !onlinePlayers[static_cast<std::size_t>(playerId)]) {
        return;
    }
    const engine::Transform& spot = *onlinePlayers[static_cast<std::size_t>(playerId)];
    player->SetPositionAndRotation(spot.position(), spot.rotation());
}

}  // namespace Tarsel
