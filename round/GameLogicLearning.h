#pragma once

#include <memory>

#include "round/GameInfoLearning.h"
#include "round/GameLogicBase.h"
#include "round/ScoreLogicLearning.h"

namespace Tarsel {

// A lesson: the round only starts the scene; the lesson's own state machine runs it.
class GameLogicLearning : public GameLogicBase<ScoreLogicLearning> {
public:
    int _swingTries = 0;

    void Initialize(std::shared_ptr<GameInfo> info) override;
    void StartGame(StartSceneMode startMode) override;
    void GoNextStroke() override { OnNextTurn(); }
    void GoNextTarget() override {}
    void GoTarget(int) override {}

    GameInfoLearning* GetGameInfoLearning() const { return _gameInfoLearning; }

private:
    GameInfoLearning* _gameInfoLearning = nullptr;
};

}  // namespace Tarsel
