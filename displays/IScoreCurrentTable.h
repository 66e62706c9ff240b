#pragma once

namespace Tarsel {

// A current-score display with per-player distance columns: the score panel passes it the shot
// events that change those columns.
class IScoreCurrentTable {
public:
    virtual ~IScoreCurrentTable() = default;
    virtual void UpdateShotDistanceForCurrentPlayer() = 0;
    virtual void UpdatePinDistanceForCurrentPlayer() = 0;
    virtual void UpdateShots() = 0;
};

}  // namespace Tarsel
