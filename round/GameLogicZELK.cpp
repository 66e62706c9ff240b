#include "round/GameLogicZELK.h"

#include "engine/core/Log.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

int GameLogicZELK::ShotsLeft() {
    if (gm->IsPractice()) {
        return 1;
    }
    return gameInfo->maxShots - scoreLogic->GetShotNum();
}

void GameLogicZELK::OnStarted() {
    GameLogicShotsBase<ScoreLogicZELK>::OnStarted();
    goingNextTarget = false;
    if (puttingFromPitch) {
        gm->ball->InitializePutt(true);
    } else {
        gm->ballSetter->Initialize();
        gm->ball->Initialize();
        gm->playerSetter->BackToInitial();
    }
}

void GameLogicZELK::OnStopBall() {
    GameLogicShotsBase<ScoreLogicZELK>::OnStopBall();
    if (ShotsLeft() > 0) {
        return;
    }
    OnFinishedTarget();
    if (gm->controller) {
        gm->controller->SelectController();
    }
    if (GetNextEvent() == -1) {
        OnFinished();
    }
    gm->turnManager->NextTurn();
}

void GameLogicZELK::CopyClubTypes(std::vector<ClubType>& dst, const std::vector<ClubType>& src) {
    dst = src;
}

void GameLogicZELK::StartGame(StartSceneMode startMode) {
    CopyClubTypes(currentClubTypes, gameInfo->clubTypes);
    for (int i = 0; i < gameInfo->initialTarget && !currentClubTypes.empty(); ++i) {
        currentClubTypes.erase(currentClubTypes.begin());
    }
    scoreLogic->Initialize();
    _goNextEvent(startMode);
}

void GameLogicZELK::_goNextEvent(StartSceneMode startMode) {
    puttingFromPitch = false;
    if (currentClubTypes.empty()) {
        // A record from outside may list no events (or fewer than its first event index).
        engine::Log::Error("Target-shot game without an event to play");
        return;
    }
    gm->clubType = currentClubTypes.front();
    currentClubTypes.erase(currentClubTypes.begin());
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

int GameLogicZELK::GetNextEvent() const {
    return currentClubTypes.empty() ? -1 : static_cast<int>(currentClubTypes.front());
}

}  // namespace Tarsel
