/*
 * Stores a player's identity and ready flag even when the text or image that would show them is
 * not assigned.
 */
#include "online/ExpectedPlayer.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

void ExpectedPlayer::SetPlayerData(const std::string& userid, const std::string& nick) {
    Userid = userid;
    Nick = nick;
    if (txtNick) {
        txtNick->SetText(nick);
    }
}

void ExpectedPlayer::SetReady(bool state) {
    ready_ = state;
    if (imgState) {
        imgState->SetSprite(state ? sprOnline : sprOffline);
    }
}

void ExpectedPlayer::SetWaiting(bool state) {
    if (imgState) {
        imgState->gameObject().SetActive(state);
    }
}

// Userid, Nick and the shown text stay until the next SetPlayerData.
void ExpectedPlayer::Reset() {
    SetReady(false);
    gameObject().SetActive(false);
}

}  // namespace Tarsel
