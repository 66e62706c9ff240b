#pragma once

#include <string>

#include "online/OnlineLobbyV2.h"

namespace Tarsel {

// The lobby of an online tournament's set-up: the same events and flow, with an information
// text of its own, the information button always shown and the button enabled only when every
// player is present.
class OnlineTournamentLobby : public OnlineLobbyV2 {
public:
    engine::Ref<engine::RichText> txtInfo;

    void SetInfoText(const std::string& text);
    void HideInfoText();

    std::string VenueName(const std::string& scene) const override;

protected:
    bool ButtonEnabled(bool enable) const override;
    std::string EnabledLabel() const override { return "READY"; }
    void ShowInfoButtons() override;
};

}  // namespace Tarsel
