#include "round/GameLogicLearning.h"

#include <exception>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "lessons/CSVParser.h"
#include "lessons/FSM.h"
#include "lessons/LearningReferenceClassContainer.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "shot/BallSetter.h"
#include "shot/Swing.h"

namespace Tarsel {

GameLogicLearning::GameLogicLearning() = default;

GameLogicLearning::~GameLogicLearning() = default;

void GameLogicLearning::Initialize(std::shared_ptr<GameInfo> info) {
    GameLogicBase<ScoreLogicLearning>::Initialize(std::move(info));
    _gameInfoLearning = dynamic_cast<GameInfoLearning*>(gameInfo.get());
    if (_gameInfoLearning == nullptr) {
        engine::Log::Error("ERROR, initialize no ha podido encontrar GameInfoLearning");
    }
}

void GameLogicLearning::StartGame(StartSceneMode startMode) {
    scoreLogic->SetCourseInfo(gameInfo->holesInfo);
    scoreLogic->Initialize();
    gm->clubType = ClubType::Wood;
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

void GameLogicLearning::OnStarted() {
    GameLogicBase<ScoreLogicLearning>::OnStarted();
    _swingTries = 0;
    if (gm->ballSetter) {
        gm->ballSetter->Initialize();
    }
    _stateMachine.reset();
    _learningReferenceClassContainer = engine::FindObjectOfType<LearningReferenceClassContainer>();
    // The lesson panel comes with the play panel's shot views, which this build does not have
    // yet; the machine runs without it.
    if (_learningReferenceClassContainer == nullptr) {
        engine::Log::Error("Falta LearningReferenceContainer");
        return;
    }
    if (InitializeStateMachine(*_learningReferenceClassContainer)) {
        _stateMachine->SendInput(EInput::scene_start, "()", ESMState::none);
    }
}

bool GameLogicLearning::InitializeStateMachine(LearningReferenceClassContainer& references) {
    _stateMachine.reset();
    _instructionsList.clear();
    if (_gameInfoLearning == nullptr) {
        return false;
    }
    try {
        _instructionsList = CSVParser::ParseFromString(_gameInfoLearning->classInfo.learning);
        _stateMachine = std::make_unique<FSM>(this, references, _instructionsList, true);
    } catch (const std::exception& e) {
        // A lesson that cannot be read does not start; the game goes on without it.
        engine::Log::Error("Lesson " + _gameInfoLearning->classInfo.classname +
                           " does not start: " + e.what());
        _stateMachine.reset();
        return false;
    }
    return true;
}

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
