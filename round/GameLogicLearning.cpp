#include "round/GameLogicLearning.h"

#include "engine/core/Log.h"

namespace Tarsel {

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

}  // namespace Tarsel
