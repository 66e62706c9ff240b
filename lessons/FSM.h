#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "lessons/BehaviourQueue.h"
#include "lessons/CSVInstruction.h"
#include "lessons/SMAction.h"
#include "lessons/SMState.h"

namespace engine::script {
class LuaEnv;
}

namespace Tarsel {

class BehaviourFunctions;
class GameLogicLearning;
class IInput;
class LearningReferenceClassContainer;
class ScoreShotLearning;

// The lesson state machine: inputs select rows of the current state; a row's behaviour (Lua run
// in its own interpreter) queues steps, and when they have run the machine enters the row's
// next state.
class FSM {
public:
    // Throws std::invalid_argument for an empty row list (no lesson then).
    // `scoreShot` is the lesson panel, which lists the current state's rows; a lesson runs
    // without one.
    FSM(GameLogicLearning* gll, LearningReferenceClassContainer& references,
        ScoreShotLearning* scoreShot, const std::vector<CSVInstruction>& instructionList,
        bool test);
    ~FSM();
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    bool SendInput(EInput input, const std::string& condition, ESMState state);
    void SetCurrentStateOnQueue(ESMState state, bool callQueue);
    void BindBehaviour(bool test);

    ESMState CurrentState() const { return m_currentState; }
    const SMAction& CurrentAction() const { return m_currentAction; }
    // The rows of the current state, as the lesson panel lists them.
    std::vector<SMAction> CurrentRows() const;
    BehaviourFunctions* BehaviourFunctionsDebug() const;
    BehaviourQueue& Queue() { return m_behaviourQueue; }
    engine::script::LuaEnv& BehaviourScript() { return *m_behavioursScript; }
    engine::script::LuaEnv& InputScript() { return *m_inputsScript; }

    // Asks the lesson scene to run the queue again next frame; false when it is gone.
    bool ResumeNextFrame();

private:
    void BindInputFunctions();
    void BindBehaviourFunctions(bool test);
    void BindBehaviourVariables();
    void BindVariablesNotInLearningScene();
    void PopulateSMTable(const std::vector<CSVInstruction>& instructionList);
    bool FilteredSearch(ESMState state, EInput input);
    bool FullSearch(EInput input);
    bool CorrectInput(EInput input, const std::string& condition);
    void ExecuteLuaBehaviourString(const std::string& behaviour);

    BehaviourQueue m_behaviourQueue;
    std::unique_ptr<engine::script::LuaEnv> m_inputsScript;
    std::unique_ptr<engine::script::LuaEnv> m_behavioursScript;
    std::map<ESMState, SMState> m_SMTable;
    std::unique_ptr<IInput> m_inputFunctions;
    engine::Ref<BehaviourFunctions> m_behaviourFunctions;
    ESMState m_currentState = ESMState::none;
    SMAction m_currentAction;
    GameLogicLearning* _gameLogicLearning = nullptr;
    engine::Ref<LearningReferenceClassContainer> _referencesContainer;
    engine::Ref<ScoreShotLearning> _scoreShot;
    std::string lessonName_;
};

}  // namespace Tarsel
