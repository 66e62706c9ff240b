#pragma once

#include "engine/core/Ref.h"
#include "round/GameLogicStrokesBase.h"
#include "round/ScoreLogicPG.h"

namespace Tarsel {

class PGHoleManager;

// The putting green: each player putts until holed, then the next one; after the last player
// the next hole.
class GameLogicPG : public GameLogicStrokesBase<ScoreLogicPG> {
public:
    engine::Ref<PGHoleManager> holeManager;

    engine::Transform* GetCurrentHole() override;
    void OnStarted() override;
    void OnStopBall() override;
    void StartGame(StartSceneMode startMode) override;

protected:
    void FindHoleManager();
};

}  // namespace Tarsel
