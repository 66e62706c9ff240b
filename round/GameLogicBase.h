#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "round/GameCodes.h"
#include "round/IGameLogic.h"

namespace engine {
class Transform;
}

namespace Tarsel {

class GolfManager;
struct GameInfo;
class ScoreLogicBase;

// The behaviour common to every mode's game logic. T is the mode's score logic class. The
// members are defined in GameLogicBase.cpp, instantiated there for each mode's score logic.
template <class T>
class GameLogicBase : public IGameLogic {
public:
    GolfManager* gm = nullptr;
    std::shared_ptr<GameInfo> gameInfo;
    std::unique_ptr<T> scoreLogic;
    bool initializeBall = true;

    GameInfo* GetGameInfo() final;
    ScoreLogicBase* GetScoreLogic() final;

    engine::Transform* GetCurrentHole() override;
    int ShotsLeft() override;

    // Takes the record and builds the mode's score logic (std::bad_cast for another class).
    void Initialize(std::shared_ptr<GameInfo> info) override;
    void SetPause(bool) override {}
    void OnTransition(bool) override {}

    void OnStarted() override;

    void OnFinished() override;
    void OnFinishedTarget() override;

    void OnWaitBall() override;

    void OnPlaceBall() override;

    void OnClubHit() override;

    void OnStopBall() override;

    void OnClubSelected() override;

    void UpdatePanels() override;

    void OnNextTurn() override;

    bool OnMainAction(bool) override;

    std::vector<int> GetTurnOrder() override;

    // Entry requirements, then the scene: loaded when another one is up, else restarted.
    void GoPlay() final;

    void GoPlayAgain() override;

    void GoNextTargetFromRemote() override {}

    bool CanPlay(int player) override;
    bool IsInGame(int player) final;
    bool IsInGame(const std::string& nick) final;
    void RemoveFromGame(int player) final;

    virtual void RunMainAction();
    virtual void _runMainAction();
    virtual void _runMainActionOpponentTurn() {}
    virtual void StartGame(StartSceneMode startMode) = 0;
    virtual void LoadSceneAndPlay();
    // A game already paid for passes at once; otherwise the checks, then the fee. A paid fee
    // marks the record as charged, so that a saved game resumed later is not charged again.
    virtual bool GatherRequirements(GameInfo& info);

protected:
    // A replay is a new entry: a fee this logic charged is paid again (a fee paid before the
    // game was resumed is not).
    void ForgetOwnCharge();
    // The serve-zone spot of the scene's player offset (the offset itself when it has none).
    engine::Vector3 ServeZonePoint() const;
    bool IsPractice() const;
    // The reward status of the tournament, the ranking upload and the game-finished event.
    void FinishGame();

private:
    bool chargedHere_ = false;
};

}  // namespace Tarsel
