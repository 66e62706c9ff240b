#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "lessons/CSVInstruction.h"
#include "round/GameInfoLearning.h"
#include "round/GameLogicBase.h"
#include "round/ScoreLogicLearning.h"

namespace Tarsel {

class FSM;
class LearningReferenceClassContainer;
class ScoreShotLearning;

// A lesson: the round only starts the scene; the lesson's own state machine runs it.
class GameLogicLearning : public GameLogicBase<ScoreLogicLearning> {
public:
    GameLogicLearning();
    ~GameLogicLearning() override;

    int _swingTries = 0;

    void Initialize(std::shared_ptr<GameInfo> info) override;
    void StartGame(StartSceneMode startMode) override;
    void OnStarted() override;
    void OnClubHit() override;
    void GoNextStroke() override { OnNextTurn(); }
    void GoNextTarget() override {}
    void GoTarget(int) override {}

    // Parses the lesson's script and builds its machine; false (logged) when the script cannot
    // be read.
    bool InitializeStateMachine(LearningReferenceClassContainer& references,
                                ScoreShotLearning* scoreShot);

    GameInfoLearning* GetGameInfoLearning() const { return _gameInfoLearning; }
    FSM* StateMachine() const { return _stateMachine.get(); }

private:
    // The lesson panel of the play panel's shot view; none without one.
    ScoreShotLearning* LessonPanel() const;

    std::unique_ptr<FSM> _stateMachine;
    LearningReferenceClassContainer* _learningReferenceClassContainer = nullptr;
    engine::Ref<ScoreShotLearning> _scoreShot;
    GameInfoLearning* _gameInfoLearning = nullptr;
    std::vector<CSVInstruction> _instructionsList;
};

}  // namespace Tarsel
