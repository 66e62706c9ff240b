/*
 * Adapts the general lobby to tournaments by overriding how it names venues, enables its button
 * and shows the info button, and adds an optional text whose object is switched on and off with
 * it.
 */
#include "online/OnlineTournamentLobby.h"

namespace Tarsel {

void OnlineTournamentLobby::SetInfoText(const std::string& text) {
    if (txtInfo) {
        txtInfo->SetText(text);
        txtInfo->gameObject().SetActive(true);
    }
}

void OnlineTournamentLobby::HideInfoText() {
    if (txtInfo) {
        txtInfo->gameObject().SetActive(false);
    }
}

std::string OnlineTournamentLobby::VenueName(const std::string& scene) const {
    // The tournaments know no desert venue of its own.
    std::string venue = OnlineLobbyV2::VenueName(scene);
    return venue == "Dubai" ? "The Dunes" : venue;
}

bool OnlineTournamentLobby::ButtonEnabled(bool enable) const {
    // A local test skips both conditions, so the button works without the other players.
    return localTest || (enable && AllPlayersPresent());
}

void OnlineTournamentLobby::ShowInfoButtons() {
    if (infoButton) {
        infoButton->SetActive(true);
    }
}

}  // namespace Tarsel
