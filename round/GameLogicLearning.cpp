/*
 * Runs a lesson round by passing scene and swing events to a state machine built from the lesson's
 * script. Initialize keeps a typed view of the game info, and StartGame prepares the score and
 * club and then loads the scene. OnStarted finds the scene's lesson objects, builds the machine
 * and sends it the first input. After that OnClubHit translates each swing into inputs. The
 * machine may be absent, so it is checked before use and the round goes on without it.
 */
#include "round/GameLogicLearning.h"

#include <exception>

#include "account/ClubSelector.h"
#include "account/InventoryPanel.h"
#include "displays/PlayPanel.h"
#include "displays/ScoreShotLearning.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "lessons/CSVParser.h"
#include "lessons/FSM.h"
#include "lessons/LearningReferenceClassContainer.h"
#include "platform/ObjectSelector.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/RoundInventory.h"
#include "shot/BallSetter.h"
#include "shot/Swing.h"

namespace Tarsel {

GameLogicLearning::GameLogicLearning() = default;

// Defined here, where FSM is a complete type: the header only declares it, and destroying the
// unique_ptr needs the full definition.
GameLogicLearning::~GameLogicLearning() = default;

void GameLogicLearning::Initialize(std::shared_ptr<GameInfo> info) {
    GameLogicBase<ScoreLogicLearning>::Initialize(std::move(info));
    // A non-owning view into the object gameInfo holds. It is null for any other kind of info, and
    // InitializeStateMachine then returns false.
    _gameInfoLearning = dynamic_cast<GameInfoLearning*>(gameInfo.get());
    if (_gameInfoLearning == nullptr) {
        engine::Log::Error("ERROR, initialize no ha podido encontrar GameInfoLearning");
    }
}

void GameLogicLearning::StartGame(StartSceneMode startMode) {
    scoreLogic->SetCourseInfo(gameInfo->holesInfo);
    scoreLogic->Initialize();
    gm->clubType = ClubType::Wood;
    RoundInventory::SetClubSelected(*gm, true);
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

void GameLogicLearning::OnStarted() {
    GameLogicBase<ScoreLogicLearning>::OnStarted();
    RoundInventory::StartPanel(*gm, "");
    _swingTries = 0;
    if (gm->ballSetter) {
        gm->ballSetter->Initialize();
    }
    // Dropped before the lookups, so the early return below leaves no machine holding on from an
    // earlier start.
    _stateMachine.reset();
    _learningReferenceClassContainer = engine::FindObjectOfType<LearningReferenceClassContainer>();
    _scoreShot = LessonPanel();
    // A missing panel is only logged: the machine is still built, with a null panel. A missing
    // reference container ends the start.
    if (!_scoreShot) {
        engine::Log::Error("Error ScoreShotLearning no recibido");
    }
    if (_learningReferenceClassContainer == nullptr) {
        engine::Log::Error("Falta LearningReferenceContainer");
        return;
    }
    if (InitializeStateMachine(*_learningReferenceClassContainer, _scoreShot.get())) {
        _stateMachine->SendInput(EInput::scene_start, "()", ESMState::none);
    }
}

ScoreShotLearning* GameLogicLearning::LessonPanel() const {
    if (!gm->playPanel || !gm->playPanel->shotViewSelector) {
        return nullptr;
    }
    // The lesson's entry: the panel may select it only after the lesson scene has started.
    const engine::Ref<engine::SceneObject> view =
        gm->playPanel->shotViewSelector->GetByIndex(static_cast<int>(ScoreType::Learning));
    return view ? view->GetComponentInChildren<ScoreShotLearning>(true) : nullptr;
}

bool GameLogicLearning::InitializeStateMachine(LearningReferenceClassContainer& references,
                                               ScoreShotLearning* scoreShot) {
    // The machine goes first, so that one built from the old instructions is gone before the list
    // is emptied.
    _stateMachine.reset();
    _instructionsList.clear();
    if (_gameInfoLearning == nullptr) {
        return false;
    }
    try {
        _instructionsList = CSVParser::ParseFromString(_gameInfoLearning->classInfo.learning);
        _stateMachine = std::make_unique<FSM>(this, references, scoreShot, _instructionsList, true);
    } catch (const std::exception& e) {
        // A lesson that cannot be read does not start; the game goes on without it.
        engine::Log::Error("Lesson " + _gameInfoLearning->classInfo.classname +
                           " does not start: " + e.what());
        _stateMachine.reset();
        return false;
    }
    return true;
}

// Counts the swing before reporting it, so the first one is number 1. A Normal evaluation, also
// assumed when there is no swing object, is sent as a bad swing; if the machine does not take that
// input, the retry input follows with the count, "(3)" on the third swing. The any-swing input
// comes last in both cases.
void GameLogicLearning::OnClubHit() {
    GameLogicBase<ScoreLogicLearning>::OnClubHit();
    ++_swingTries;
    engine::Log::Info("Tries: " + std::to_string(_swingTries));
    if (_stateMachine == nullptr) {
        return;
    }
    const SwingEval eval = gm->swing ? gm->swing->swingEval : SwingEval::Normal;
    if (eval == SwingEval::Normal) {
        if (!_stateMachine->SendInput(EInput::player_swing_bad, "()", ESMState::none)) {
            _stateMachine->SendInput(EInput::player_swing_retries,
                                     "(" + std::to_string(_swingTries) + ")", ESMState::none);
        }
    } else {
        _stateMachine->SendInput(EInput::player_swing_ok, "()", ESMState::none);
    }
    _stateMachine->SendInput(EInput::player_any_swing, "()", ESMState::none);
}

}  // namespace Tarsel
