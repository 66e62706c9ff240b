#pragma once

#include "round/GameLogicStrokesBase.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

// Course play: a round over the game's holes, one scene per hole; the player lying farthest
// from the hole plays next.
class GameLogicGC : public GameLogicStrokesBase<ScoreLogicGC> {
public:
    // A ball this far from the hole or more, in the player's display unit, may be set again.
    static constexpr float kSetAgainDistance = 2.0f;

    bool goingNextTarget = false;
    bool movedToStart = false;

    void OnStarted() override;
    void OnWaitBall() override;
    void OnPlaceBall() override;
    void OnClubHit() override;
    void OnStopBall() override;
    void GoPlayAgain() override;
    void _runMainAction() override;
    void _runMainActionOpponentTurn() override {}
    void StartGame(StartSceneMode startMode) override;
    void LoadSceneAndPlay() override;
    void GoNextStroke() override;
    void GoNextTarget() override;
    void GoTarget(int target) override;
    void OnNextTurn() override;
    bool CanPlay(int player) override;
    void GoNextTargetFromRemote() override;

    // `hole` is a one-based position in the order of play.
    void GoHole(int hole);
    void _goNextHole(bool notifyOthers);
    void _goHole(int hole);
    // On the green the best putter is taken; with `force`, off the green the best driver.
    void UpdateInventory(bool force);

private:
    void SetClubSelected(bool selected);
    // The entry of the game's holes a round starts at; a saved start outside them is the first.
    int StartIndex() const;
    void SelectTerrainMaterial();
    void ZoomCourseMap();
};

}  // namespace Tarsel
