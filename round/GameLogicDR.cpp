#include "round/GameLogicDR.h"

#include "shot/ControllerSelector.h"

namespace Tarsel {

int GameLogicDR::ShotsLeft() {
    if (gm->IsPractice()) {
        return 1;
    }
    return gameInfo->maxShots - scoreLogic->GetShotNum();
}

void GameLogicDR::OnStarted() {
    GameLogicShotsBase<ScoreLogicDR>::OnStarted();
    gm->ballSetter->Initialize();
    gm->ball->Initialize();
}

void GameLogicDR::OnStopBall() {
    GameLogicShotsBase<ScoreLogicDR>::OnStopBall();
    if (ShotsLeft() > 0) {
        return;
    }
    OnFinishedTarget();
    if (gm->controller) {
        gm->controller->SelectController();
    }
    OnFinished();
    gm->turnManager->NextTurn();
}

void GameLogicDR::StartGame(StartSceneMode startMode) {
    scoreLogic->Initialize();
    gm->clubType = ClubType::Wood;
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

}  // namespace Tarsel
