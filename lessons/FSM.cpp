/*
 * Runs a lesson as a table of states whose rows pair an input with a Lua behaviour and a next
 * state. The constructor builds one interpreter for input conditions and one for behaviours, binds
 * their globals, loads the rows and enters the first row's state. SendInput then finds a row of
 * the current state, checks the condition, runs the row's Lua, which queues steps, and queues the
 * state change behind them. The state change reports back to the queue, so further steps may run
 * before it returns. While a behaviour is in progress, new inputs are turned down.
 */
#include "lessons/FSM.h"

#include <stdexcept>
#include <utility>

#include "displays/ScoreShotLearning.h"
#include "displays/ScoreShotPanelScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/script/LuaEnv.h"
#include "lessons/BehaviourFunctions.h"
#include "lessons/DownloadFromServer.h"
#include "lessons/IInput.h"
#include "lessons/IReferenceContainer.h"
#include "lessons/LearningReferenceClassContainer.h"
#include "lessons/LessonScriptTypes.h"
#include "round/GameLogicLearning.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

FSM::FSM(GameLogicLearning* gll, LearningReferenceClassContainer& references,
         ScoreShotLearning* scoreShot, const std::vector<CSVInstruction>& instructionList,
         bool test)
    : m_behaviourQueue(*this),
      _gameLogicLearning(gll),
      _referencesContainer(&references),
      _scoreShot(scoreShot) {
    // The first row supplies the starting state, so an empty list has none to offer.
    if (instructionList.empty()) {
        throw std::invalid_argument("A lesson needs at least one row");
    }
    // Settled before the interpreters are made, because it goes into their names and into the
    // label of each script they run.
    lessonName_ = "lesson";
    if (gll != nullptr && gll->GetGameInfoLearning() != nullptr) {
        lessonName_ = "lesson " + gll->GetGameInfoLearning()->classInfo.classname;
    }
    if (test) {
        m_inputFunctions = std::make_unique<InputFunctionsTests>();
    } else {
        m_inputFunctions = std::make_unique<InputFunctionsProduction>();
    }
    m_inputsScript = std::make_unique<engine::script::LuaEnv>(lessonName_ + " input");
    m_behavioursScript = std::make_unique<engine::script::LuaEnv>(lessonName_ + " behaviour");
    BindInputFunctions();
    BindBehaviour(test);
    PopulateSMTable(instructionList);
    // The starting state is entered outside the queue: with callQueue false no transition is
    // counted and no step is reported as finished.
    SetCurrentStateOnQueue(instructionList.front().CurrentState(), false);
}

// The behaviour component sits on a scene object and can outlive this machine, whose queue and
// interpreter it was given by reference, so it is detached before they go.
FSM::~FSM() {
    if (BehaviourFunctions* functions = m_behaviourFunctions.get()) {
        functions->Detach();
    }
    m_behaviourQueue.Clear();
}

void FSM::BindBehaviour(bool test) {
    BindBehaviourFunctions(test);
    BindBehaviourVariables();
}

void FSM::BindInputFunctions() {
    using engine::script::Args;
    // The lambdas keep this bare pointer, so m_inputFunctions must stay in place for as long as
    // conditions are evaluated.
    IInput* in = m_inputFunctions.get();
    engine::script::LuaEnv& env = *m_inputsScript;
    env.SetFunction("scene_start", [in](Args& a) { a.PushBoolean(in->scene_start()); });
    env.SetFunction("sequence_end", [in](Args& a) { a.PushBoolean(in->sequence_end()); });
    env.SetFunction("player_swing_ok", [in](Args& a) { a.PushBoolean(in->player_swing_ok()); });
    env.SetFunction("player_swing_bad", [in](Args& a) { a.PushBoolean(in->player_swing_bad()); });
    // Lua arguments count from 1, so player_swing_retries(3) reads its 3 from Integer(1).
    env.SetFunction("player_swing_retries", [in](Args& a) {
        a.PushBoolean(in->player_swing_retries(static_cast<int>(a.Integer(1))));
    });
    env.SetFunction("teacher_end", [in](Args& a) { a.PushBoolean(in->teacher_end()); });
}

void FSM::BindBehaviourFunctions(bool test) {
    engine::SceneObject& holder = _referencesContainer->gameObject();
    BehaviourFunctions* functions = holder.GetComponent<BehaviourFunctions>();
    // A component already on the object is reused and given this machine's queue and interpreter,
    // so no second one is added.
    if (functions == nullptr) {
        functions = &holder.AddComponent<BehaviourFunctions>();
    }
    m_behaviourFunctions = functions;
    functions->Create(m_behaviourQueue, *m_behavioursScript, test);
}

void FSM::BindBehaviourVariables() {
    for (IReferenceContainer* container : _referencesContainer->GetReferenceContainers()) {
        // The element type is made known first, because the variables bound next are values of
        // that type.
        container->RegisterType(*m_behavioursScript);
        container->BindVariables(*m_behavioursScript);
    }
    BindVariablesNotInLearningScene();
}

// Binds what is reached through the panel, the golf manager and the game info. Each source may be
// absent, and its names are then not bound here.
void FSM::BindVariablesNotInLearningScene() {
    engine::script::LuaEnv& env = *m_behavioursScript;
    if (_scoreShot) {
        for (auto [name, screen] : {std::pair{"leftScreen", _scoreShot->leftScreen},
                                    std::pair{"rightScreen", _scoreShot->rightScreen},
                                    std::pair{"fullScreen", _scoreShot->fullScreen}}) {
            if (screen) {
                LessonTypes::BindComponent<ScoreShotPanelScreen>(env, name, LessonTypes::Screen,
                                                                 screen);
            }
        }
    }
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->ball) {
        LessonTypes::BindComponent<BallState>(env, "ball", LessonTypes::Ball, gm->ball);
    }
    if (_gameLogicLearning != nullptr && _gameLogicLearning->GetGameInfoLearning() != nullptr) {
        if (auto& downloads = _gameLogicLearning->GetGameInfoLearning()->downloadedFromServer) {
            downloads->BindEverything(env);
        }
    }
}

void FSM::PopulateSMTable(const std::vector<CSVInstruction>& instructionList) {
    for (const CSVInstruction& row : instructionList) {
        // Indexing creates the state on first use, so rows of one state need not be adjacent; they
        // keep their list order, which decides the match in FilteredSearch.
        SMState& state = m_SMTable[row.CurrentState()];
        state.m_inputActionsList.push_back(SMAction{row.InputEnum(), row.InputConditionString(),
                                                    row.BehaviourLuaString(), row.NextState()});
    }
}

// Looks only at the current state: any other state fails at once, even if it has a row for the
// input. Of several rows with the same input the first wins, and it is left in m_currentAction for
// SendInput.
bool FSM::FilteredSearch(ESMState state, EInput input) {
    if (state != m_currentState) {
        return false;
    }
    auto found = m_SMTable.find(state);
    if (found == m_SMTable.end()) {
        return false;
    }
    for (const SMAction& action : found->second.m_inputActionsList) {
        if (action.m_inputAction == input) {
            m_currentAction = action;
            return true;
        }
    }
    return false;
}

// FilteredSearch turns down every state but the current one, so this amounts to searching the
// current state's rows.
bool FSM::FullSearch(EInput input) {
    for (const auto& entry : m_SMTable) {
        if (FilteredSearch(entry.first, input)) {
            return true;
        }
    }
    return false;
}

// The condition is the argument list sent with the input, not the text stored in the row. It is
// appended to the input's name: player_swing_retries with "(3)" runs "return
// player_swing_retries(3)". Beyond the bare "()" case, which passes without calling the predicate,
// only a boolean true passes; script errors and other types count as not passed.
bool FSM::CorrectInput(EInput input, const std::string& condition) {
    if (condition == "()") {
        engine::Log::Info("Input without parameters");
        return true;
    }
    const engine::script::LuaEnv::Value value = m_inputsScript->Evaluate(
        "return " + engine::EnumName(input) + condition, lessonName_ + " condition");
    if (!value.ok) {
        engine::Log::Error("Incorrect LUA input string");
        return false;
    }
    if (value.typeName == "boolean") {
        engine::Log::Info(std::string("Input return was boolean: ") +
                          (value.boolean ? "True" : "False"));
        return value.boolean;
    }
    engine::Log::Info("Input was not boolean: " + value.typeName);
    return false;
}

// A script error is logged but not reported to the caller, so SendInput still queues the move to
// the next state.
void FSM::ExecuteLuaBehaviourString(const std::string& behaviour) {
    engine::Log::Info("Executing behaviourString: " + behaviour);
    const engine::script::LuaEnv::RunResult result =
        m_behavioursScript->Run(behaviour, lessonName_ + " behaviour");
    if (!result.ok) {
        engine::Log::Error(result.error + "\nIncorrect LUA behaviour string: " + behaviour);
    }
}

// True means the input was accepted; the state change may still be waiting in the queue.
// m_currentAction can change even when the result is false, because the row is stored before its
// condition is checked.
bool FSM::SendInput(EInput input, const std::string& condition, ESMState state) {
    if (m_behaviourQueue.BehaviourInProgress()) {
        engine::Log::Error("Tried to execute a behaviour when another one was still in progress");
        return false;
    }
    const bool found = state == ESMState::none ? FullSearch(input) : FilteredSearch(state, input);
    if (!found) {
        if (state == ESMState::none) {
            engine::Log::Error("Input [" + engine::EnumName(input) +
                               "] not found on the current state [" +
                               engine::EnumName(m_currentState) + "] of the FSM");
        } else {
            engine::Log::Error("Input [" + engine::EnumName(input) + "] not found on state [" +
                               engine::EnumName(state) + "] of the FSM");
        }
        return false;
    }
    if (!CorrectInput(input, condition)) {
        engine::Log::Info("Input condition " + engine::EnumName(input) + " not passed");
        return false;
    }
    engine::Log::Info("Input condition " + engine::EnumName(input) + " passed");
    // Copied, because a later SendInput overwrites m_currentAction.
    const SMAction action = m_currentAction;
    ExecuteLuaBehaviourString(action.m_behaviourLuaString);
    const ESMState next = action.m_nextState;
    // Added once the Lua has run, so it lands behind the steps that the behaviour queued. The next
    // state is captured by value because the queue may run this after SendInput has returned.
    m_behaviourQueue.Add([this, next] { SetCurrentStateOnQueue(next, true); });
    m_behaviourQueue.RunQueue();
    return true;
}

void FSM::SetCurrentStateOnQueue(ESMState state, bool callQueue) {
    engine::Log::Info("State before: " + engine::EnumName(m_currentState));
    // Set before the queue is told, since BehaviourFinished can start further steps that must see
    // the new state.
    m_currentState = state;
    engine::Log::Info("State after: " + engine::EnumName(m_currentState));
    if (callQueue) {
        m_behaviourQueue.CountTransition();
        m_behaviourQueue.BehaviourFinished(true);
    }
    // The state may have moved on while the queue ran: the panel lists the one in force now.
    if (_scoreShot) {
        _scoreShot->UpdateInputText(CurrentRows());
    }
}

// Returns a copy, empty for a state without rows, such as one that appears only as a next state.
std::vector<SMAction> FSM::CurrentRows() const {
    auto found = m_SMTable.find(m_currentState);
    return found == m_SMTable.end() ? std::vector<SMAction>{} : found->second.m_inputActionsList;
}

BehaviourFunctions* FSM::BehaviourFunctionsDebug() const {
    return m_behaviourFunctions.get();
}

bool FSM::ResumeNextFrame() {
    BehaviourFunctions* functions = m_behaviourFunctions.get();
    if (functions == nullptr) {
        return false;
    }
    functions->NextFrame([this] { m_behaviourQueue.BehaviourFinished(true); });
    return true;
}

}  // namespace Tarsel
