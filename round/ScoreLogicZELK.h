#pragma once

#include "round/ScoreDataZELK.h"
#include "round/ScoreLogicShots.h"

namespace Tarsel {

// Target-shot challenge scoring.
class ScoreLogicZELK : public ScoreLogicShots<ScoreDataZELK> {
public:
    bool reattempting = false;

    void Initialize() override;
    void OnPlaceBall() override {}
    void OnClubHit() override;
    void OnNextAttempt() override { reattempting = true; }
    void UpdateScore() override;
    bool IsFirstShot(int player) override { return GetShotNum(player) == 0; }
    // The shots of the next event start again from 0.
    void InitializeNextEvent();
};

}  // namespace Tarsel
