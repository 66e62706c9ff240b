/*
 * Set takes over the layout of an anchor PlayerOffset: the poses of the player, serve zone, online
 * spots, panel and video, each copied only where both sides have one. It also records the shot
 * pose and the distance from player to panel, which SetShotPosition and ResetPanelPosition rely on
 * later.
 */
#include "shot/PlayerOffset.h"

#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GolfManager.h"
#include "shot/ServeZone.h"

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
    // This object moves first; moving it after the poses below were written would drag along any
    // target parented under it.
    transform().SetPositionAndRotation(offset.transform().position(),
                                       offset.transform().rotation());
    if (offset.player) {
        CopyPose(offset.player, player);
        shotPosition = offset.player->position();
        shotRotation = offset.player->rotation();
    }
    // Our serve-zone point is the game's zone itself: it takes the anchor's pose.
    CopyPose(offset.serveZone, serveZone);
    const engine::Ref<engine::Transform>& anchorZone = offset.serveZone;
    // The spots are the children of the zone's first child. Here the list is pointed at the
    // anchor's own transforms, so later moves of those spots show through.
    if (anchorZone && anchorZone->childCount() > 0 && anchorZone->GetChild(0)->childCount() > 0) {
        engine::Transform& spots = *anchorZone->GetChild(0);
        onlinePlayers.clear();
        for (int i = 0; i < spots.childCount(); ++i) {
            onlinePlayers.emplace_back(spots.GetChild(i));
        }
    } else {
        // Anchors that lay their spots out beside the zone lend their poses to ours.
        for (std::size_t i = 0; i < onlinePlayers.size() && i < offset.onlinePlayers.size(); ++i) {
            CopyPose(offset.onlinePlayers[i], onlinePlayers[i]);
        }
    }
    GolfManager* gm = GolfManager::instance();
    // Runs after our serve zone has taken the anchor's pose, since that position is what the
    // game's zone receives.
    if (gm != nullptr && !gm->IsMainMenu() && gm->serveZone && serveZone) {
        gm->serveZone->SetPosition(serveZone->position());
    }
    CopyPose(offset.panel, panel);
    CopyPose(offset.video, video);
    if (debugMode && debugCanvas) {
        debugCanvas->SetActive(gm == nullptr || !gm->IsMainMenu());
    }
    if (player && panel) {
        // Measured after both poses are copied, so it is the new layout's distance.
        _panelForward = (panel->position() - player->position()).magnitude();
    }
}

void PlayerOffset::SetShotPosition() {
    if (player) {
        player->SetPositionAndRotation(shotPosition, shotRotation);
    }
}

void PlayerOffset::SetSpawnPosition(int playerId) {
    // An id outside the list or an empty spot leaves the player in place. The shot pose isn't
    // touched, so SetShotPosition can still bring the player back.
    if (!player || playerId < 0 || playerId >= static_cast<int>(onlinePlayers.size()) ||
        !onlinePlayers[static_cast<std::size_t>(playerId)]) {
        return;
    }
    const engine::Transform& spot = *onlinePlayers[static_cast<std::size_t>(playerId)];
    player->SetPositionAndRotation(spot.position(), spot.rotation());
}

void PlayerOffset::ResetPanelPosition() {
    if (panel && player) {
        // The panel goes straight ahead of the player at the recorded distance; its rotation is
        // kept.
        panel->SetPosition(player->position() + player->forward() * _panelForward);
    }
}

}  // namespace Tarsel
