#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "round/GameLogicStrokesBase.h"
#include "round/ScoreLogicPG.h"

namespace Tarsel {

class PGHoleManager;

// The putting green: each player putts until holed, then the next one; after the last player
// the next hole.
class GameLogicPG : public GameLogicStrokesBase<ScoreLogicPG> {
public:
    // A fixed-distance putt starts this much short of the asked distance (the ball's reach).
    static constexpr float kDistanceStartShort = 0.12f;

    engine::Ref<PGHoleManager> holeManager;

    engine::Transform* GetCurrentHole() override;
    void OnStarted() override;
    void OnStopBall() override;
    void StartGame(StartSceneMode startMode) override;
    void GoNextStroke() override;
    void GoNextTarget() override;
    void OnNextTurn() override;
    // A putting practice from a fixed distance: rig, serve zone and ball that far from the
    // scene's serve-zone spot, along the green's diagonal.
    void SetDistanceStart();

protected:
    void FindHoleManager();
    // The scene's serve-zone spot as the scene started: the serve zone itself moves away from it.
    engine::Vector3 distanceOrigin_;
    // The other players and the computer opponents start the next stroke at the serve zone.
    void TellNextStroke();
};

}  // namespace Tarsel
