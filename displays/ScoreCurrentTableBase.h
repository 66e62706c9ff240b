#pragma once

#include <vector>

#include "displays/IScoreCurrentTable.h"
#include "engine/core/Ref.h"
#include "platform/PanelBase.h"

namespace Tarsel {

class ScoreCurrentRowBase;

// A current-score table of one row per seat, indexed by turn index; the scene sets how many rows
// it has. Subclasses take their score logic first and then run this initialisation.
class ScoreCurrentTableBase : public PanelBase, public IScoreCurrentTable {
public:
    std::vector<engine::Ref<ScoreCurrentRowBase>> playerRows;

    void Initialize() override;
    void UpdateShotDistanceForCurrentPlayer() override {}
    void UpdatePinDistanceForCurrentPlayer() override {}
    void UpdateShots() override {}
    // Metres of the player's last shot; -1 when there is none.
    virtual float GetLastDistance(int /*player*/) { return -1.0f; }

    // The handicap a seat's row shows: online the one the online layer holds for the nick,
    // offline 0 for a computer opponent and the local player's for any other seat.
    static float SeatHandicap(int seat);
};

}  // namespace Tarsel
