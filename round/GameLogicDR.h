#pragma once

#include "round/GameLogicShotsBase.h"
#include "round/ScoreLogicDR.h"

namespace Tarsel {

// The driving range: each player hits his `maxShots` balls in turn.
class GameLogicDR : public GameLogicShotsBase<ScoreLogicDR> {
public:
    int ShotsLeft() override;
    void OnStarted() override;
    void OnStopBall() override;
    void StartGame(StartSceneMode startMode) override;
    void GoNextStroke() override {}
    void GoNextTarget() override {}
    void GoTarget(int) override {}
};

}  // namespace Tarsel
