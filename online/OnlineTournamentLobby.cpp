#include "online/OnlineTournamentLobby.h"

#include <algorithm>
#include <cctype>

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
    std::string name = scene;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.find("forest") != std::string::npos) {
        return "Forest";
    }
    if (name.find("tropical") != std::string::npos) {
        return "Tropical";
    }
    return "The Dunes";
}

bool OnlineTournamentLobby::ButtonEnabled(bool enable) const {
    return localTest || (enable && AllPlayersPresent());
}

void OnlineTournamentLobby::ShowInfoButtons() {
    if (infoButton) {
        infoButton->SetActive(true);
    }
}

}  // namespace Tarsel
