#pragma once

#include "round/ScoreDataDR.h"
#include "round/ScoreLogicShots.h"

namespace Tarsel {

// Driving-range scoring: each player's best ball.
class ScoreLogicDR : public ScoreLogicShots<ScoreDataDR> {
public:
    void Initialize() override;
    void OnPlaceBall() override {}
    void OnClubHit() override;
    void OnNextAttempt() override {}
    void UpdateScore() override;
    bool IsFirstShot(int player) override { return GetShotNum(player) == 0; }
};

}  // namespace Tarsel
