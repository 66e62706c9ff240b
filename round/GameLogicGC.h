#pragma once

#include "round/GameLogicStrokesBase.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

// Course play: one scene per hole; the player lying farthest from the hole plays next.
class GameLogicGC : public GameLogicStrokesBase<ScoreLogicGC> {
public:
    bool goingNextTarget = false;
    bool movedToStart = false;

    void LoadSceneAndPlay() override;
    void StartGame(StartSceneMode startMode) override;
    void GoPlayAgain() override;
    void OnStarted() override;
    void OnStopBall() override;
    bool CanPlay(int player) override;
};

}  // namespace Tarsel
