#pragma once

#include "competition/TournamentPanelBase.h"

namespace Tarsel {

class TournamentMenu;

// The kiosk's one tournament: the event's, started straight from its play button.
class TournamentEventShowPanel : public TournamentPanelBase {
public:
    // The menu that starts the game; the panel sits outside the carousel.
    engine::Ref<TournamentMenu> menu;

    void SetData(const TournamentData& data);
    void Play();
};

}  // namespace Tarsel
