/*
 * Declares, as pure virtual calls, what the round's manager needs to drive a game without knowing
 * its mode. Initialize hands over the game info, the On calls report what has happened in the
 * round, the Go calls ask the logic to move the game on, and the rest answer questions or change
 * seats and panels. The interface holds no state, so an implementation keeps its own.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Tarsel {

struct GameInfo;
class ScoreLogicBase;

// The logic of one game of a mode; GolfManager forwards the round's events to it.
class IGameLogic {
public:
    virtual ~IGameLogic() = default;

    virtual GameInfo* GetGameInfo() = 0;
    virtual ScoreLogicBase* GetScoreLogic() = 0;
    virtual engine::Transform* GetCurrentHole() = 0;
    virtual int ShotsLeft() = 0;
    // Taken as a shared pointer, so the logic can keep the game info alive together with its other
    // holders.
    virtual void Initialize(std::shared_ptr<GameInfo> gameInfo) = 0;
    virtual void SetPause(bool pause) = 0;
    virtual void OnTransition(bool isEntering) = 0;
    virtual void OnStarted() = 0;
    virtual void OnFinished() = 0;
    virtual void OnFinishedTarget() = 0;
    virtual void OnWaitBall() = 0;
    virtual void OnPlaceBall() = 0;
    virtual void OnClubHit() = 0;
    virtual void OnStopBall() = 0;
    virtual void OnClubSelected() = 0;
    virtual bool OnMainAction(bool fromButton) = 0;
    virtual void OnNextTurn() = 0;
    virtual std::vector<int> GetTurnOrder() = 0;
    virtual void GoPlay() = 0;
    virtual void GoPlayAgain() = 0;
    virtual void GoNextStroke() = 0;
    virtual void GoNextTarget() = 0;
    virtual void GoNextTargetFromRemote() = 0;
    virtual void GoTarget(int target) = 0;
    virtual bool CanPlay(int player) = 0;
    virtual bool IsInGame(const std::string& nick) = 0;
    virtual bool IsInGame(int player) = 0;
    virtual void RemoveFromGame(int player) = 0;
    virtual void UpdatePanels() = 0;
};

}  // namespace Tarsel
